// Headless runs of the game binary on one core, exec to exit: one frame, one frame with a
// screenshot from the kept atlas and from none, and a small simulator batch.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A scratch data and cache folder for this process.
fs::path Scratch() {
  static const fs::path dir =
      fs::temp_directory_path() / ("pomelo-startup-bench-" + std::to_string(::getpid()));
  return dir;
}

// Runs the game with `args` on the lowest core this process may use; false when it fails.
bool RunPinned(const std::vector<std::string>& args) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  int core = 0;
  while (core < CPU_SETSIZE && !CPU_ISSET(core, &allowed)) ++core;
  const pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof one, &one);
    ::setenv("XDG_CACHE_HOME", (Scratch() / "cache").c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(POMELO_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(POMELO_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const std::vector<std::string>& args, bool coldCache) {
  std::vector<std::string> all = args;
  if (all.front() != "sim") all.insert(all.end(), {"--data-dir", (Scratch() / "data").string()});
  if (!coldCache && !RunPinned(all)) state.SkipWithError("the game failed");
  for (auto _ : state) {
    if (coldCache) {
      state.PauseTiming();
      fs::remove_all(Scratch() / "cache");
      state.ResumeTiming();
    }
    if (!RunPinned(all)) {
      state.SkipWithError("the game failed");
      break;
    }
  }
  fs::remove_all(Scratch());
}

void BM_HeadlessOneFrame(benchmark::State& state) {
  Run(state, {"--headless", "--frames", "1", "--level", "12"}, false);
}
BENCHMARK(BM_HeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_HeadlessScreenshotKeptAtlas(benchmark::State& state) {
  const std::string png = (Scratch() / "shot.png").string();
  Run(state, {"--headless", "--frames", "1", "--level", "12", "--screenshot", png}, false);
}
BENCHMARK(BM_HeadlessScreenshotKeptAtlas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_HeadlessScreenshotNoKeptAtlas(benchmark::State& state) {
  const std::string png = (Scratch() / "shot.png").string();
  Run(state, {"--headless", "--frames", "1", "--level", "12", "--screenshot", png}, true);
}
BENCHMARK(BM_HeadlessScreenshotNoKeptAtlas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Twenty greedy games, one a level, on one worker: the games a second of a small batch, start-up
// and all.
void BM_SimulatorBatch(benchmark::State& state) {
  const auto start = std::chrono::steady_clock::now();
  Run(state, {"sim", "--levels", "1-20", "--games", "1", "--jobs", "1"}, false);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["games_per_second"] = 20.0 * static_cast<double>(state.iterations() + 1) / seconds;
}
BENCHMARK(BM_SimulatorBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
