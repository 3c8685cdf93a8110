// Frame cost of the game in play, headless with real physics.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/cli.h"
#include "game/beads/color_handler.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "shell/canvas_controller.h"
#include "shell/level_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

// A full 7 x 6 board but for one cell, where a tap sets off a group of ten.
void BM_FrameDuringATenBeadExplosion(benchmark::State& state) {
  GameRig::Options o;
  o.levels = {testing_support::TestLevel(7, 6, 41)};
  o.levels[0].levelData.goals = {{Pomelo::ColorType::RED, 99}, {Pomelo::ColorType::COLORFUL, 99}};
  o.prepare = [](platform::Settings& s) { s.SetInt("currentLevel", 3); };
  std::vector<double> frameMicros;
  double exploded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameRig rig(o);
    const auto beads = rig.board().Beads();
    // Ten reds around the free top-left cell (cells 1..41 are beads).
    for (std::size_t i = 0; i < beads.size(); ++i) {
      const bool red = i < 8 || i == 10;
      const Pomelo::ColorType c =
          red ? Pomelo::ColorType::RED : static_cast<Pomelo::ColorType>(1 + (i / 2) % 3);
      beads[i]->SetColorType(c);
    }
    rig.Frames(60);
    rig.board().SetBlockColorValue({0, 1});
    rig.TapColumn(0);
    rig.Frames(30);  // the bead lands and the group starts going
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) {
      const auto start = std::chrono::steady_clock::now();
      rig.engine->RunFrame();
      frameMicros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
    exploded = 42.0 - static_cast<double>(rig.board().Beads().size());
  }
  state.counters["beads_exploded"] = exploded;
  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
  state.counters["max_us"] = frameMicros.back();
}
BENCHMARK(BM_FrameDuringATenBeadExplosion)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first level played by its two tutorial taps, to the finish screen.
void BM_WholeLevelScripted(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    GameRig rig(GameRig::Options{});  // loading and drawing the atlas is not play
    const double before = rig.engine->time().time;
    const auto start = std::chrono::steady_clock::now();
    rig.TapColumn(3);
    rig.Frames(2);
    rig.RunUntil([&] { return !rig.input().IsInputLocked(); });
    rig.Frames(60);
    rig.TapColumn(1);
    rig.Frames(2);
    rig.RunUntil([&] { return rig.hud().isFinished(); }, 1200);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += rig.engine->time().time - before;
  }
  state.counters["times_real_time"] = simulated / wall;
}
BENCHMARK(BM_WholeLevelScripted)->Unit(benchmark::kMillisecond)->Iterations(5);

// A row rising under a full 7 x 6 board: every column seven high rides up on it.
void BM_FrameDuringARise(benchmark::State& state) {
  GameRig::Options o;
  o.levels = {testing_support::TestLevel(7, 6, 42)};
  o.prepare = [](platform::Settings& s) { s.SetInt("currentLevel", 3); };
  std::vector<double> frameMicros;
  for (auto _ : state) {
    state.PauseTiming();
    GameRig rig(o);
    rig.Frames(90);  // settled and asleep
    Pomelo::ExplosionController& explosion = rig.explosion();
    const platform::SequenceHandle rise = explosion.StartSequence(explosion.ScrollUpRow());
    state.ResumeTiming();
    while (explosion.IsRunning(rise)) {
      const auto start = std::chrono::steady_clock::now();
      rig.engine->RunFrame();
      frameMicros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["frames"] = static_cast<double>(frameMicros.size());
  state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
  state.counters["max_us"] = frameMicros.back();
}
BENCHMARK(BM_FrameDuringARise)->Unit(benchmark::kMillisecond)->Iterations(10);

// A later level played by random taps, one the moment the lock is free, until it ends:
// turns that burst nothing raise rows, until a column fills.
void BM_WholeLevelRandomPlayWithRises(benchmark::State& state) {
  double simulated = 0, wall = 0, rises = 0, turns = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    GameRig::Options o;
    o.seed = seed;
    o.prepare = [](platform::Settings& s) {
      s.SetInt("level", 5);
      s.SetInt("currentLevel", 5);
    };
    GameRig rig(o);
    std::uint64_t dice = seed++ * 2654435761u + 1;
    state.ResumeTiming();
    const double before = rig.engine->time().time;
    const auto start = std::chrono::steady_clock::now();
    bool wasRising = false;
    for (int frame = 0; frame < 60 * 120 && !rig.hud().isFinished(); ++frame) {
      rig.engine->RunFrame();
      const bool rising = rig.explosion().IsRowRising();
      rises += rising && !wasRising;
      wasRising = rising;
      if (rig.input().IsInputLocked() || rig.state().currentGameState() != GameStates::Start) {
        continue;
      }
      dice = dice * 6364136223846793005u + 1442695040888963407u;
      rig.TapColumn(static_cast<int>((dice >> 33) % 6));
      ++turns;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += rig.engine->time().time - before;
  }
  state.counters["times_real_time"] = simulated / wall;
  state.counters["rises_per_level"] = rises / static_cast<double>(state.iterations());
  state.counters["seconds_per_level"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLevelRandomPlayWithRises)->Unit(benchmark::kMillisecond)->Iterations(5);

// A headless run of ten seconds of play on a tap script of a million lines, most of them past
// the end of the run: the cost is reading the script, not scanning it every frame.
void BM_HeadlessRunOnAMillionLineScript(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pomelo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "taps.txt";
  {
    std::ofstream out(script);
    out << "5 3\n100 1\n";
    for (int i = 0; i < 1'000'000; ++i) out << 1000 + i << ' ' << i % 6 << '\n';
  }
  const auto parsed =
      app::ParseCommandLine({"--headless", "--frames", "600", "--tap-script", script.string(),
                             "--data-dir", (dir / "data").string()});
  for (auto _ : state) {
    std::ostringstream out, err;
    if (app::RunPomelo(parsed.options, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessRunOnAMillionLineScript)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
