// Sustained headless play: random taps for minutes of game time, restarting
// after every finish, as a designer's replay or a soak run plays the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

constexpr int kTapEvery = 20;      // frames between random taps
constexpr int kRestartAfter = 30;  // frames from a finish to the restart
constexpr double kFrameSeconds = 1.0 / 60.0;

struct PlayFigures {
  double wallSeconds = 0;
  int frames = 0;
  int finishes = 0;
};

// Plays `frames` frames: a tap on a random column every kTapEvery frames, a
// restart kRestartAfter frames after each finish. Only the frames are timed.
PlayFigures PlayRandomly(GameRig& rig, int frames, std::uint32_t seed) {
  rig.engine->log().SetEnabled(false);  // as the game's presets leave it
  std::mt19937 random(seed);
  PlayFigures figures;
  int finishedFor = -1;  // frames since the finish; -1 while playing
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % kTapEvery == 0 && content::GameSceneOf(*rig.engine->activeScene())) {
      const int columns = rig.board().PlayedLevel().coloumn;
      if (columns > 0) rig.TapColumn(static_cast<int>(random() % static_cast<unsigned>(columns)));
    }
    const content::GameSceneParts* game = content::GameSceneOf(*rig.engine->activeScene());
    if (game && game->hud.isFinished()) {
      if (finishedFor < 0) ++figures.finishes;
      if (++finishedFor == kRestartAfter) {
        game->hub.ClickRestartButton();
        finishedFor = -1;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    rig.engine->RunFrame();
    figures.wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  figures.frames = frames;
  return figures;
}

void Report(benchmark::State& state, const PlayFigures& f, double cells) {
  const double perFrameUs = f.wallSeconds / f.frames * 1e6;
  state.counters["times_real_time"] = f.frames * kFrameSeconds / f.wallSeconds;
  state.counters["us_per_frame"] = perFrameUs;
  state.counters["finishes"] = f.finishes;
  if (cells > 0) {
    state.counters["cells"] = cells;
    state.counters["ns_per_frame_per_cell"] = perFrameUs * 1000.0 / cells;
  }
}

// A shipped level (1-based), fixed, 20,000 frames (5 min 33 s of play).
void BM_SustainedRandomPlay(benchmark::State& state) {
  GameRig::Options o;
  o.scene.isFixedLevel = true;
  o.scene.fixedLevel = static_cast<int>(state.range(0));
  PlayFigures figures;
  for (auto _ : state) {
    GameRig rig(o);
    figures = PlayRandomly(rig, 20000, 7);
  }
  Report(state, figures, 0);
}
BENCHMARK(BM_SustainedRandomPlay)
    ->ArgName("level")
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Boards the level files may not hold (up to 14 rows by 12 columns), half
// full at the start, with a goal that keeps them playing: the frame cost per
// cell should not grow with the board.
void BM_RandomPlayByBoardSize(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)), columns = static_cast<int>(state.range(1));
  Pomelo::Level level = testing_support::TestLevel(rows, columns, rows * columns / 2);
  level.levelData.goals = {{Pomelo::ColorType::RED, 100000}};
  GameRig::Options o = testing_support::LaterLevel(level);
  PlayFigures figures;
  for (auto _ : state) {
    GameRig rig(o);
    figures = PlayRandomly(rig, 6000, 11);
  }
  Report(state, figures, rows * columns);
}
BENCHMARK(BM_RandomPlayByBoardSize)
    ->ArgNames({"rows", "columns"})
    ->Args({7, 6})
    ->Args({9, 6})
    ->Args({10, 8})
    ->Args({12, 10})
    ->Args({14, 12})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
