// SDL's sound device: SDL's own drivers stand in for a sound card (the disk driver keeps what
// the callback mixed), and a machine without one is silent without a word.
#include "platform/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/synth.h"

namespace {

using platform::SdlAudio;

platform::SoundSet OneTone() {
  platform::Sound tone = platform::SilentSound(0.2f);
  for (std::size_t i = 0; i < tone.samples.size(); ++i) {
    tone.samples[i] = 0.4f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
  }
  return {tone};
}

// Waits, without a deadline the test asserts on, until the device has run `count` callbacks.
bool WaitForCallbacks(const SdlAudio& audio, std::uint64_t count) {
  for (int i = 0; i < 6000 && audio.callbacks() < count; ++i) {  // a minute at most
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return audio.callbacks() >= count;
}

TEST(SdlAudio, TheCallbackMixesWhatIsPlayed) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) /
      std::string("pomelo_sdl_audio_test.").append(std::to_string(getpid())).append(".raw");
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    std::string why;
    auto audio = SdlAudio::Open(OneTone(), &why);
    ASSERT_TRUE(audio) << why;
    ASSERT_TRUE(WaitForCallbacks(*audio, 1));
    audio->Play(0, 1.0f, 1.0f);
    const std::uint64_t after = audio->callbacks();
    ASSERT_TRUE(WaitForCallbacks(*audio, after + 40));  // well past the tone's end
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  ASSERT_FALSE(samples.empty());
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.4f, 0.01f);  // the tone as written: mono floats, below the knee
  EXPECT_EQ(samples.back(), 0.0f);
  std::filesystem::remove(file);
}

TEST(SdlAudio, PlayNeverWaitsForTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  auto audio = SdlAudio::Open(OneTone(), &why);
  ASSERT_TRUE(audio) << why;
  // Far more than the ring holds between two callbacks: the extra ones are dropped.
  for (int i = 0; i < 100000; ++i) audio->Play(0, 0.5f, 1.0f + static_cast<float>(i % 7) / 7);
  EXPECT_TRUE(WaitForCallbacks(*audio, 3));
}

TEST(SdlAudio, WithoutADeviceOpensNothingAndPrintsNothing) {
  // An unknown driver, and ALSA, which on a machine with no sound card fails too (and whose
  // library would print its own complaints unless quietened); where a card is there, it opens.
  for (const char* driver : {"no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    testing::internal::CaptureStderr();
    std::string why;
    auto audio = SdlAudio::Open(OneTone(), &why);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    if (!audio) {
      EXPECT_FALSE(why.empty());
    }
  }
}

}  // namespace
