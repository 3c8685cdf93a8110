#pragma once

#include <cstdint>

namespace platform {

/// The phases of one frame, in the order the engine runs them.
enum class FramePhase : std::uint8_t {
  Input,
  SceneLoad,
  UI,
  FirstFrame,
  Physics,
  Update,
  Sequences,
  Render,
  EndOfFrame,
  DestroyFlush,
  Commit,
  Advance,
};

/// Frame time as the engine advances it; read-only for components.
struct Time {
  /// Seconds of frame time since start-up, at the start of the current frame.
  double time = 0;
  /// Length of the current frame in seconds.
  float deltaTime = 1.0f / 60.0f;
  /// Frames since start-up; the first frame is 0.
  std::uint64_t frameCount = 0;
  /// The phase the engine is running now.
  FramePhase phase = FramePhase::Input;
};

}  // namespace platform
