// A long random play of the whole level set, headless, to catch what only shows over time: a
// sanitizer report, an input lock that is never let go, memory that grows from visit to visit of
// the same level. tools/soak builds this under the sanitizers and runs it.
//
//   pomelo_soak --frames N [--seed S] [--assets DIR]
//
// Each frame it may tap a random column (while no bead is on its way), and on the finish screen
// it presses Next or, now and then, Restart; now and then it restarts a level mid-play. It fails
// (exit code 1, one line a fault) on any line the game writes to its error stream, on an input
// lock held for more than 5 s of game time while playing, and on the heap at the start of a level
// growing past what the first visit of that level used. Sanitizer reports end the process
// themselves.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/storage_setup.h"
#include "content/game_assets.h"
#include "content/game_scene.h"
#include "content/scenes.h"
#include "game/board/game_controller.h"
#include "game/input/interaction_controller.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"

// Under AddressSanitizer malloc statistics read zero; its allocator counts the heap instead.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define POMELO_SOAK_ASAN 1
#endif

namespace {

constexpr double kMaxLockSeconds = 5.0;
// Heap at a level's start may differ between visits by what the random boards hold; past this,
// something is kept from one visit to the next.
constexpr double kGrowthAllowedBytes = 2.0 * 1024 * 1024;
constexpr double kGrowthAllowedFraction = 0.2;

// Bytes of heap in use, from the sanitizer's allocator when it has one.
double HeapInUse() {
#ifdef POMELO_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);  // small blocks, and mapped ones
#endif
}

struct Options {
  long long frames = 50'000;
  std::uint64_t seed = 1;
  std::filesystem::path assets = content::DefaultAssetsDir();
};

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    const auto whole = [&](auto* out) {
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), *out);
      return ec == std::errc() && end == v.data() + v.size();
    };
    if (a == "--frames") {
      if (!whole(&o->frames) || o->frames < 1) return false;
    } else if (a == "--seed") {
      if (!whole(&o->seed)) return false;
    } else if (a == "--assets") {
      o->assets = v;
    } else {
      return false;
    }
  }
  return true;
}

class Soak {
 public:
  Soak(const Options& options, const content::GameAssets& assets, app::Storage& storage,
       std::ostringstream& gameErrors)
      : options_(options),
        random_(options.seed),
        backend_(platform::Screen{1080, 1920}),
        engine_(backend_, *storage.settings, *storage.analytics, Config(options)),
        levelCount_(static_cast<int>(assets.levels.size())),
        gameErrors_(gameErrors) {
    content::RegisterScenes(engine_, assets, {});
    backend_.SetFrameHook([this](long long frame) { Drive(frame); });
    engine_.LoadScene(0);
  }

  /// Plays the frames; returns the faults found, one line each.
  std::vector<std::string> Run() {
    for (long long frame = 0; frame < options_.frames; ++frame) {
      engine_.RunFrame();
      Watch(frame);
      if (faults_.size() > 20) break;
    }
    engine_.Shutdown();
    return faults_;
  }

  void PrintSummary(std::ostream& out) const {
    out << "soak: " << options_.frames << " frames (" << options_.frames / 60 << " s of play), "
        << levelsStarted_ << " levels started, " << visited_.size() << " of " << levelCount_
        << " levels played, " << taps_ << " taps, " << nexts_ << " next, " << restarts_
        << " restart; longest input lock " << longestLock_ << " s; heap at a level's start "
        << "grew at most " << worstGrowth_ / 1024 << " KiB over its first visit\n";
  }

 private:
  static platform::Engine::Config Config(const Options& o) {
    platform::Engine::Config config;
    config.seed = o.seed;
    return config;
  }

  bool Roll(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }

  // Before the frame's input: decide what the player does.
  void Drive(long long frame) {
    const platform::Scene* active = engine_.activeScene();
    const content::GameSceneParts* game = active ? content::GameSceneOf(*active) : nullptr;
    if (!game || frame < buttonFrame_) return;
    const CanvasController* hud = &game->hud;
    EventManager* hub = &game->hub;
    if (hud->isFinished()) {
      if (finishSeenFrame_ < 0) finishSeenFrame_ = frame;
      // A player reads the finish screen for a moment before pressing.
      if (frame - finishSeenFrame_ < 30 + static_cast<long long>(random_() % 90)) return;
      Press(hub, Roll(4) ? &EventManager::ClickRestartButton : &EventManager::ClickNextButton);
      return;
    }
    finishSeenFrame_ = -1;
    if (Roll(4000)) {
      Press(hub, &EventManager::ClickRestartButton);  // gives up mid-level, mid-turn as it may be
      return;
    }
    if (game->input.IsInputLocked() || !Roll(12)) return;
    const Pomelo::GameController* board = &game->board;
    const int columns = board->PlayedLevel().coloumn;
    if (columns < 1) return;
    const int column = std::uniform_int_distribution<int>(0, columns - 1)(random_);
    if (platform::Scene* scene = engine_.activeScene()) {
      if (const auto point = content::ColumnScreenPoint(*scene, column)) {
        backend_.ScheduleTap(frame, *point);
        ++taps_;
      }
    }
  }

  void Press(EventManager* hub, void (EventManager::*button)()) {
    (hub->*button)();
    if (button == &EventManager::ClickNextButton) {
      ++nexts_;
    } else {
      ++restarts_;
    }
    // The press loads the scene in the next frame; give the new one a frame to start.
    newSceneFrame_ = static_cast<long long>(engine_.time().frameCount) + 1;
    buttonFrame_ = newSceneFrame_ + 1;
    finishSeenFrame_ = -1;
  }

  // After the frame: what the game did.
  void Watch(long long frame) {
    if (const std::string said = gameErrors_.str(); !said.empty()) {
      std::istringstream lines(said);
      for (std::string line; std::getline(lines, line);) {
        Fault(frame, "the game reported: " + line);
      }
      gameErrors_.str("");
    }
    const platform::Scene* scene = engine_.activeScene();
    const content::GameSceneParts* game = scene ? content::GameSceneOf(*scene) : nullptr;
    const CanvasController* hud = game ? &game->hud : nullptr;
    if (hud && frame == newSceneFrame_) {
      // A fresh game scene: note its level, and the heap once the board is built.
      levelStartFrame_ = frame;
      ++levelsStarted_;
      visited_.insert(hud->Level());
    }
    if (hud && frame == levelStartFrame_ + 2) CheckHeap(frame, hud->Level());

    const Pomelo::InteractionController* input = game ? &game->input : nullptr;
    const LevelController* state = game ? &game->state : nullptr;
    const bool playing = state && state->currentGameState() == GameStates::Start;
    if (playing && input && input->IsInputLocked()) {
      lockFrames_ = frame == levelStartFrame_ ? 1 : lockFrames_ + 1;
      const double held = static_cast<double>(lockFrames_) / 60.0;
      longestLock_ = std::max(longestLock_, held);
      if (lockFrames_ == static_cast<long long>(kMaxLockSeconds * 60) + 1) {
        Fault(frame, "the input lock has been held for more than 5 s of play on level " +
                         std::to_string(hud ? hud->Level() + 1 : 0));
      }
    } else {
      lockFrames_ = 0;
    }
  }

  void CheckHeap(long long frame, int level) {
    const double heap = HeapInUse();
    const auto [first, isFirst] = firstHeap_.try_emplace(level, heap);
    if (isFirst) return;
    const double growth = heap - first->second;
    worstGrowth_ = std::max(worstGrowth_, growth);
    if (growth > std::max(kGrowthAllowedBytes, kGrowthAllowedFraction * first->second)) {
      Fault(frame, "the heap at the start of level " + std::to_string(level + 1) + " is " +
                       std::to_string(static_cast<long long>(growth / 1024)) +
                       " KiB above its first visit");
    }
  }

  void Fault(long long frame, const std::string& what) {
    faults_.push_back("frame " + std::to_string(frame) + ": " + what);
  }

  const Options& options_;
  std::mt19937_64 random_;
  platform::HeadlessBackend backend_;
  platform::Engine engine_;
  int levelCount_;
  std::ostringstream& gameErrors_;
  std::vector<std::string> faults_;
  long long buttonFrame_ = 0;
  long long finishSeenFrame_ = -1;
  long long newSceneFrame_ = 1;  // start-up opens the game scene in frame 1
  long long levelStartFrame_ = -10;
  long long lockFrames_ = 0;
  double longestLock_ = 0;
  std::map<int, double> firstHeap_;
  double worstGrowth_ = 0;
  std::set<int> visited_;
  int levelsStarted_ = 0, taps_ = 0, nexts_ = 0, restarts_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::cerr << "usage: pomelo_soak --frames N [--seed S] [--assets DIR]\n";
    return 2;
  }
  content::AssetsResult loaded = content::LoadGameAssets(options.assets);
  if (!loaded.assets) {
    std::cerr << "pomelo_soak: " << loaded.error << '\n';
    return 2;
  }
  // A real save file, so the soak saves every frame as the game does.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("pomelo-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::vector<std::string> faults;
  std::ostringstream gameErrors;
  {
    app::Storage storage = app::OpenStorage(data, gameErrors);
    Soak soak(options, *loaded.assets, storage, gameErrors);
    faults = soak.Run();
    soak.PrintSummary(std::cout);
  }
  std::filesystem::remove_all(data);
  for (const std::string& fault : faults) std::cerr << "pomelo_soak: " << fault << '\n';
  return faults.empty() ? 0 : 1;
}
