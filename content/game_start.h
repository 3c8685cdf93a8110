#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/scenes.h"
#include "platform/analytics/analytics.h"
#include "platform/app/backend.h"
#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/storage/settings.h"

namespace content {

/// What one run of the game is made of. The window, the browser page, a headless run and the
/// simulator's games are all put together by Game::Start and differ only in these.
struct GameStartOptions {
  /// What the scenes do: the start card, what the run opens on (the title card, the map or
  /// the level), a fixed level, an overlay.
  SceneOptions scene;
  /// The engine's demonstration scene in place of the game.
  bool demo = false;
  std::optional<std::uint64_t> seed;
  /// The debug log: on for the whole run (--log), as the presets say, or off.
  enum class Log : std::uint8_t { Presets, KeepOn, Off };
  Log log = Log::Presets;
  /// The trace, a JSON line an event, to a file or to a stream that outlives the game.
  std::optional<std::filesystem::path> traceFile;
  std::ostream* traceStream = nullptr;
  /// Opens the sound device; null (with why) plays silent. Asked once the first frame is
  /// drawn, which the device's start would otherwise hold back. Unset: a silent run.
  std::function<std::unique_ptr<platform::Audio>(std::string* why)> sound;
  /// Whether `sound` can open without waiting (its clips are made); asked after each frame
  /// until it is, so a frame never waits for the sound. Unset: at once.
  std::function<bool()> soundReady;
  /// Each stored value the game reads is checked as it starts, and each bad one is a line
  /// here. Unset: no check (the simulator's games start from an empty store).
  std::vector<std::string>* storedComplaints = nullptr;
  /// Nothing of the run is ever drawn (a headless run without a screenshot, the simulator's
  /// games): the effects keep their timing and their random draws, and skip their motion.
  bool unseen = false;
};

/// The game, started: the engine on a backend and a store, with the scenes registered and the
/// first one on its way, and the sound once the first frame is up.
class Game {
 public:
  /// `assets` (its sprites painted before the first frame), `backend`, `settings` and
  /// `analytics` outlive the game. Null, with why, when the trace file cannot be written.
  static std::unique_ptr<Game> Start(const GameAssets& assets, platform::Backend& backend,
                                     platform::Settings& settings, platform::Analytics& analytics,
                                     GameStartOptions options, std::string* error);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() = default;

  /// One frame (the sound device opens after the first, or the first its clips are ready
  /// after); false once the game should end.
  bool RunFrame();
  platform::Engine& engine() { return engine_; }
  /// The sound device, once open; null while silent.
  platform::Audio* audio() const { return audio_.get(); }

 private:
  Game(platform::Backend& backend, platform::Settings& settings, platform::Analytics& analytics,
       GameStartOptions options);

  GameStartOptions options_;
  // Before the engine, which borrows it: it goes after the engine does.
  std::unique_ptr<platform::Audio> audio_;
  platform::Engine engine_;
  bool soundAsked_ = false;
};

}  // namespace content
