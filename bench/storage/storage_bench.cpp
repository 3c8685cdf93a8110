// Frame-budget costs of the save file: a settings read, a frame that writes and commits, and a
// long scene of such frames, where the worst frame matters more than the average.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/analytics/outbox_analytics.h"
#include "platform/storage/database.h"
#include "platform/storage/sqlite_settings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A save file in a fresh temp folder, removed afterwards.
class BenchSave {
 public:
  BenchSave() {
    std::string pattern = (fs::temp_directory_path() / "pomelo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    database_ = Database::Open(dir_ / "save.db", std::cerr);
    if (!database_) throw std::runtime_error("cannot open the bench save file");
    settings_ = std::make_unique<SqliteSettings>(*database_);
    // A realistic store: a few dozen preferences and per-level records.
    for (int i = 0; i < 64; ++i) settings_->SetInt("level_" + std::to_string(i) + "_stars", i % 4);
    settings_->SetFloat("music_volume", 0.7f);
    settings_->Checkpoint();
  }
  ~BenchSave() {
    analytics_.reset();
    settings_.reset();
    database_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  Database& database() { return *database_; }
  SqliteSettings& settings() { return *settings_; }
  OutboxAnalytics& analytics() {
    if (!analytics_) analytics_ = std::make_unique<OutboxAnalytics>(*database_);
    return *analytics_;
  }
  uintmax_t LogBytes() const {
    std::error_code error;
    uintmax_t size = fs::file_size(dir_ / "save.db-wal", error);
    return error ? 0 : size;
  }

 private:
  fs::path dir_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<SqliteSettings> settings_;
  std::unique_ptr<OutboxAnalytics> analytics_;
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_SettingRead(benchmark::State& state) {
  BenchSave save;
  const Settings& settings = save.settings();
  const std::string key = "level_17_stars";
  for (auto _ : state) benchmark::DoNotOptimize(settings.GetInt(key));
}
BENCHMARK(BM_SettingRead);

// Game code usually passes a literal, which builds a short std::string on each call.
void BM_SettingReadFromLiteral(benchmark::State& state) {
  BenchSave save;
  const Settings& settings = save.settings();
  for (auto _ : state) benchmark::DoNotOptimize(settings.GetFloat("music_volume"));
}
BENCHMARK(BM_SettingReadFromLiteral);

// One frame: one changed setting, then the engine's end-of-frame commit. Every 10,000 frames
// a checkpoint (untimed) stands in for a scene load, as in the game.
void BM_FrameWithOneWrite(benchmark::State& state) {
  BenchSave save;
  Settings& settings = save.settings();
  int frame = 0;
  for (auto _ : state) {
    settings.SetInt("best_combo", ++frame);
    settings.CommitFrame();
    if (frame % 10000 == 0) {
      state.PauseTiming();
      settings.Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithOneWrite)->Repetitions(5)->DisplayAggregatesOnly();

// A frame that also reports a finished game, as at the end of a level.
void BM_FrameWithWriteAndReport(benchmark::State& state) {
  BenchSave save;
  Settings& settings = save.settings();
  Analytics& analytics = save.analytics();
  int frame = 0;
  for (auto _ : state) {
    settings.SetInt("best_combo", ++frame);
    analytics.GameFinished(true, frame, "12", {{"moves", "17"}});
    settings.CommitFrame();
    if (frame % 10000 == 0) {
      state.PauseTiming();
      settings.Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithWriteAndReport)->Repetitions(5)->DisplayAggregatesOnly();

// A 10,000-frame scene with one write per frame, each frame timed on its own. The counters give
// the per-frame median, 99th percentile and maximum, how many frames went over 1 ms, the log
// size the scene left behind, and what the scene-load checkpoint then cost.
void BM_TenThousandFrames(benchmark::State& state) {
  constexpr int kFrames = 10000;
  std::vector<double> frame_us(kFrames);
  for (auto _ : state) {
    BenchSave save;
    Settings& settings = save.settings();
    const Clock::time_point scene_start = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      const Clock::time_point start = Clock::now();
      settings.SetInt("best_combo", frame + 1);
      settings.CommitFrame();
      frame_us[frame] = Micros(Clock::now() - start);
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - scene_start).count());
    const double log_mb = static_cast<double>(save.LogBytes()) / (1024.0 * 1024.0);
    const Clock::time_point checkpoint_start = Clock::now();
    settings.Checkpoint();
    const double checkpoint_ms = Micros(Clock::now() - checkpoint_start) / 1000.0;

    std::vector<double> sorted = frame_us;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[kFrames / 2];
    state.counters["p99_us"] = sorted[kFrames * 99 / 100];
    state.counters["max_us"] = sorted.back();
    state.counters["over_1ms"] = static_cast<double>(
        std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > 1000.0; }));
    state.counters["log_MB"] = log_mb;
    state.counters["checkpoint_ms"] = checkpoint_ms;
  }
}
BENCHMARK(BM_TenThousandFrames)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A scene at the game's pace, 60 frames a second, one write a frame: the log is copied into the
// file on another thread as it passes its few pages, and the counters give what that costs the
// frames (median, 99th percentile, worst) and how large the log got (it stays near 64 KiB).
// Unpaced, as above, no copy can ever catch up with the writes and the log grows as before.
void BM_SceneAtSixtyFramesASecond(benchmark::State& state) {
  constexpr int kFrames = 600;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  std::vector<double> frame_us(kFrames);
  for (auto _ : state) {
    BenchSave save;
    Settings& settings = save.settings();
    uintmax_t largest_log = 0;
    Clock::time_point next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      const Clock::time_point start = Clock::now();
      settings.SetInt("best_combo", frame + 1);
      settings.CommitFrame();
      frame_us[frame] = Micros(Clock::now() - start);
      largest_log = std::max(largest_log, save.LogBytes());
      next += kFrame;
      std::this_thread::sleep_until(next);
    }
    std::vector<double> sorted = frame_us;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[kFrames / 2];
    state.counters["p99_us"] = sorted[kFrames * 99 / 100];
    state.counters["max_us"] = sorted.back();
    state.counters["largest_log_KiB"] = static_cast<double>(largest_log) / 1024.0;
  }
}
BENCHMARK(BM_SceneAtSixtyFramesASecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform
