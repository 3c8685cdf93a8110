// The simulator's speed: games a second on one core over the shipped set, by bot, and the whole
// set at 200 games a level on every core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>

#include "content/game_assets.h"
#include "sim/run.h"

namespace {

const content::GameAssets& Shipped() {
  static const content::AssetsResult loaded = content::LoadGameAssets(POMELO_ASSETS_DIR);
  return *loaded.assets;
}

sim::RunOptions AllLevels(sim::BotKind bot, int games, int jobs) {
  sim::RunOptions o;
  for (int l = 1; l <= static_cast<int>(Shipped().levels.size()); ++l) o.levels.push_back(l);
  o.games = games;
  o.bot = bot;
  o.jobs = jobs;
  return o;
}

void Run(benchmark::State& state, const sim::RunOptions& o) {
  std::size_t games = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    games += sim::RunGames(Shipped(), o).size();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["games_per_second"] = static_cast<double>(games) / seconds;
  state.counters["jobs"] = o.jobs;
}

// Ten games a level on one core.
void BM_OneCore(benchmark::State& state) {
  Run(state, AllLevels(static_cast<sim::BotKind>(state.range(0)), 10, 1));
}
BENCHMARK(BM_OneCore)
    ->ArgName("bot")  // 0 random, 1 greedy, 2 look-ahead
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The shipped set, 200 games a level with the greedy bot, on every core.
void BM_FullSetEveryCore(benchmark::State& state) {
  Run(state, AllLevels(sim::BotKind::Greedy, 200, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN))));
}
BENCHMARK(BM_FullSetEveryCore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
