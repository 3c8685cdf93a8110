// The game's frame with sound playing against the same frame silent: random headless play on a
// shipped level, with the game's own cues and a steady bed of extra voices, while a mixer runs
// on another thread at a device's pace (the engine's mixer on a thread of ours, or SDL's dummy
// driver calling the real device's callback). Frames run back to back (steady figures), or at
// the window's 60 a second (as played, where a core's clock and caches cool between frames and
// the figures wander by a tenth from run to run). Only the frames' work is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "content/music_loop.h"
#include "content/sound_bank.h"
#include "platform/audio/mixing_audio.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/sound_cue.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

constexpr int kFrames = 6000;       // 100 s of play
constexpr int kPacedFrames = 1200;  // 20 s of play, and of the run
constexpr int kTapEvery = 20;       // frames between random taps
constexpr int kRestartAfter = 30;   // frames from a finish to the restart
constexpr int kBedEvery = 6;        // frames between the extra voices, so several always sound
constexpr std::size_t kBlock = 512;

enum class Mode { Silent, MixerThread, SdlDummy };

// The engine's mixer on a thread that renders a block each time a device would ask for one.
class PacedMixer {
 public:
  explicit PacedMixer(platform::MixingAudio& audio) : audio_(audio), thread_([this] { Run(); }) {}
  ~PacedMixer() {
    stop_ = true;
    thread_.join();
  }
  long blocks() const { return blocks_; }
  long audible() const { return audible_; }

 private:
  void Run() {
    std::vector<float> block(kBlock);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kBlock) / platform::Sound::kDefaultRate));
    auto next = std::chrono::steady_clock::now();
    while (!stop_) {
      audio_.Render(block);
      ++blocks_;
      for (float s : block) {
        if (s != 0.0f) {
          ++audible_;
          break;
        }
      }
      next += period;
      std::this_thread::sleep_until(next);
    }
  }

  platform::MixingAudio& audio_;
  std::atomic<bool> stop_{false};
  std::atomic<long> blocks_{0};
  std::atomic<long> audible_{0};
  std::thread thread_;  // last: it starts once the rest is made
};

void BM_FrameWithSound(benchmark::State& state) {
  const auto sound = static_cast<Mode>(state.range(0));
  const bool paced = state.range(1) != 0;
  const int frames = paced ? kPacedFrames : kFrames;
  const platform::SoundSet bank = content::SynthesiseSoundBank();
  std::unique_ptr<platform::MixingAudio> mixing;
  std::unique_ptr<PacedMixer> mixer;
  std::unique_ptr<platform::SdlAudio> device;
  if (sound == Mode::MixerThread) {
    mixing = std::make_unique<platform::MixingAudio>(bank, platform::Sound::kDefaultRate);
    mixer = std::make_unique<PacedMixer>(*mixing);
  }
  if (sound == Mode::SdlDummy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    device = platform::SdlAudio::Open(bank, &why);
    if (!device) {
      state.SkipWithError(why.c_str());
      return;
    }
  }
  platform::Audio* audio = mixing ? static_cast<platform::Audio*>(mixing.get()) : device.get();

  GameRig::Options o;
  o.scene.isFixedLevel = true;
  o.scene.fixedLevel = 10;
  std::vector<double> frameSeconds;
  frameSeconds.reserve(static_cast<std::size_t>(frames));
  for (auto _ : state) {
    frameSeconds.clear();
    GameRig rig(o);
    rig.engine->log().SetEnabled(false);
    rig.engine->SetAudio(audio);
    std::mt19937 random(7);
    int finishedFor = -1;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / 60.0));
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % kTapEvery == 0 && content::GameSceneOf(*rig.engine->activeScene())) {
        const int columns = rig.board().PlayedLevel().coloumn;
        if (columns > 0) rig.TapColumn(static_cast<int>(random() % static_cast<unsigned>(columns)));
      }
      const content::GameSceneParts* game = content::GameSceneOf(*rig.engine->activeScene());
      if (game && game->hud.isFinished()) {
        if (++finishedFor == kRestartAfter) {
          game->hub.ClickRestartButton();
          finishedFor = -1;
        }
      }
      const auto start = std::chrono::steady_clock::now();
      if (frame % kBedEvery == 0) {
        PlayCue(rig.engine->services(), SoundCue::Win, 1.0f + static_cast<float>(frame % 5) / 10);
      }
      rig.engine->RunFrame();
      frameSeconds.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      next += period;
      if (paced) std::this_thread::sleep_until(next);
    }
    rig.engine->SetAudio(nullptr);
  }
  // The mean, and the median, which a frame that lost its core to another program cannot move.
  double wall = 0;
  for (double f : frameSeconds) wall += f;
  state.counters["us_per_frame"] = wall / static_cast<double>(frameSeconds.size()) * 1e6;
  const auto middle = frameSeconds.begin() + frames / 2;
  std::nth_element(frameSeconds.begin(), middle, frameSeconds.end());
  state.counters["us_median_frame"] = *middle * 1e6;
  if (mixer) {
    state.counters["blocks_mixed"] = static_cast<double>(mixer->blocks());
    state.counters["audible_share"] =
        static_cast<double>(mixer->audible()) / static_cast<double>(std::max(1L, mixer->blocks()));
  }
  if (device) state.counters["callbacks"] = static_cast<double>(device->callbacks());
}
BENCHMARK(BM_FrameWithSound)
    // sound: 0 silent, 1 the mixer on a thread at a device's pace, 2 SDL's dummy device;
    // paced: 1 at 60 frames a second
    ->ArgNames({"sound", "paced"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Start-up's share: the whole sound bank synthesised (on a thread of its own while the window
// opens), and the device opened and closed on SDL's dummy driver (after the first frame).
void BM_SynthesiseSoundBank(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::SynthesiseSoundBank());
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond);

// The music, made with the bank on the same thread: what a window's sound waits for after its
// first frame, and what the browser's page spends once its first board is up.
void BM_SynthesiseMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::SynthesiseMusic());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

void BM_OpenDummyDevice(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const platform::SoundSet bank = content::SynthesiseSoundBank();
  for (auto _ : state) {
    std::string why;
    auto device = platform::SdlAudio::Open(bank, &why);
    if (!device) state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_OpenDummyDevice)->Unit(benchmark::kMillisecond);

}  // namespace
