#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/backend.h"
#include "platform/app/trace.h"
#include "platform/audio/audio.h"
#include "platform/core/debug_log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace platform {

class Settings;
class Analytics;

/// Builds a scene's objects, in creation order.
using SceneBuilder = std::function<void(Scene&)>;

/// The frame loop. Owns the clock, input, random source, debug log, trace and
/// the active scene; borrows the backend, the stored settings and the
/// analytics sink, which must outlive it.
class Engine final : public SceneLoader {
 public:
  struct Config {
    std::uint64_t seed = 0x5eed;
    /// Longest frame the clock accepts, so a stall does not fast-forward the game.
    float maxFrameDelta = 0.1f;
    /// Physics steps a frame at most; the rest of a long frame is dropped.
    int maxStepsPerFrame = 5;
    /// Nothing of the run is ever drawn (EngineServices::unseen).
    bool unseen = false;
  };
  static constexpr float kFixedStep = 1.0f / 60.0f;

  Engine(Backend& backend, Settings& settings, Analytics& analytics, Config config);
  Engine(Backend& backend, Settings& settings, Analytics& analytics)
      : Engine(backend, settings, analytics, Config{}) {}
  ~Engine() override;

  /// Registers the builder of scene `buildIndex`.
  void RegisterScene(int buildIndex, SceneBuilder builder);
  /// Requests a load; it happens at the start of the next frame (never in the
  /// frame that asked, even from its input phase). An index with no scene
  /// registered is ignored (with a log line).
  void LoadScene(int buildIndex) override;

  /// Runs one frame, phase by phase. Returns false once the app should quit.
  bool RunFrame();
  /// Runs frames until quit or `maxFrames` (negative: no limit); returns the number run.
  long long Run(long long maxFrames);
  /// Ends the run: commits and checkpoints the stored settings.
  void Shutdown();

  Scene* activeScene() const { return scene_.get(); }
  const EngineServices& services() const { return services_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  DebugLog& log() { return log_; }
  Trace& trace() { return trace_; }
  Screen& screen() { return screen_; }
  Application& application() { return application_; }
  Settings& settings() { return settings_; }
  /// Plays the game's sounds through `audio`, borrowed: it must outlive the engine (or be
  /// replaced first). Null goes back to silence, where every engine starts. Takes effect at
  /// once, in the scene already loaded too; a loop playing goes on in the new one.
  void SetAudio(Audio* audio) { audio_.Switch(audio); }

 private:
  void DoSceneLoad();

  Backend& backend_;
  Settings& settings_;
  Analytics& analytics_;
  Config config_;
  Time time_;
  Input input_;
  Random random_;
  Random effectsRandom_;
  DebugLog log_;
  Trace trace_;
  Screen screen_;
  Application application_;
  // What the services hand out: scenes copy the services, so they hold this switch, and the
  // device behind it can change under a loaded scene. A loop asked for before the device came
  // (the music, from the first frame) is handed on to it as it comes.
  struct AudioSwitch final : Audio {
    SilentAudio silence;
    Audio* target = &silence;
    std::optional<std::pair<SoundId, float>> loop;
    void Play(SoundId id, float gain, float pitch) override { target->Play(id, gain, pitch); }
    void Loop(SoundId id, float gain) override {
      loop.emplace(id, gain);
      target->Loop(id, gain);
    }
    void Switch(Audio* audio) {
      target = audio ? audio : &silence;
      if (loop) target->Loop(loop->first, loop->second);
    }
  };
  AudioSwitch audio_;
  EngineServices services_;
  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  std::uint64_t loadFrame_ = 0;  // the first frame in which the pending load may happen
  bool inFrame_ = false;
  double physicsAccumulator_ = 0;
  bool pausedAtCommit_ = false;  // the scene was paused at the last frame's commit
  bool shutDown_ = false;
};

}  // namespace platform
