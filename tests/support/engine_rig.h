#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/storage/memory_settings.h"

namespace testing_support {

/// A headless engine with in-memory settings and analytics, and a scene 0
/// built by a test's own builder.
struct EngineRig {
  platform::HeadlessBackend backend;
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine;

  /// Registers `build` as scene 0 and runs the first frame, which loads it.
  explicit EngineRig(std::function<void(platform::Scene&)> build,
                     platform::Engine::Config config = {})
      : engine(backend, settings, analytics, config) {
    engine.RegisterScene(0, std::move(build));
    engine.LoadScene(0);
    engine.RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  platform::Scene& scene() { return *engine.activeScene(); }
  long long frame() const { return static_cast<long long>(engine.time().frameCount); }
};

/// Readable names of the frame phases, for logs that tests compare.
inline const char* PhaseName(platform::FramePhase p) {
  switch (p) {
    case platform::FramePhase::Input:
      return "input";
    case platform::FramePhase::SceneLoad:
      return "load";
    case platform::FramePhase::UI:
      return "ui";
    case platform::FramePhase::FirstFrame:
      return "start";
    case platform::FramePhase::Physics:
      return "physics";
    case platform::FramePhase::Update:
      return "update";
    case platform::FramePhase::Sequences:
      return "sequences";
    case platform::FramePhase::Render:
      return "render";
    case platform::FramePhase::EndOfFrame:
      return "endofframe";
    case platform::FramePhase::DestroyFlush:
      return "destroy";
    case platform::FramePhase::Commit:
      return "commit";
    case platform::FramePhase::Advance:
      return "advance";
  }
  return "?";
}

}  // namespace testing_support
