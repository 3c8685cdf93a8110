// The game's synthesised sounds: each of the length meant, audible, within the mixer's knee and
// clean at both ends; and all of them at once, with a long group's pops, through the mixer.
#include "content/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"

namespace {

struct Meant {
  SoundCue cue;
  const char* name;
  float seconds;
};

constexpr Meant kMeant[] = {
    {SoundCue::Drop, "drop", 0.12f},      {SoundCue::Landing, "landing", 0.16f},
    {SoundCue::Pop, "pop", 0.11f},        {SoundCue::TrailArrival, "trail", 0.3f},
    {SoundCue::Star, "star", 0.6f},       {SoundCue::Win, "win", 1.2f},
    {SoundCue::Loss, "loss", 1.0f},       {SoundCue::Button, "button", 0.06f},
    {SoundCue::Refused, "refused", 0.2f},
};

float Rms(const std::vector<float>& v) {
  double sum = 0;
  for (float s : v) sum += static_cast<double>(s) * s;
  return v.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

TEST(SoundBank, EveryCueHasItsClipOfTheLengthMeantAudibleAndUnclipped) {
  const platform::SoundSet bank = content::SynthesiseSoundBank();
  ASSERT_EQ(bank.size(), static_cast<std::size_t>(kSoundCueCount));
  ASSERT_EQ(std::size(kMeant), bank.size());
  for (const Meant& m : kMeant) {
    SCOPED_TRACE(m.name);
    const platform::Sound& s = bank[static_cast<std::size_t>(m.cue)];
    EXPECT_EQ(s.sampleRate, platform::Sound::kDefaultRate);
    EXPECT_EQ(static_cast<long>(s.samples.size()), std::lround(m.seconds * s.sampleRate));
    EXPECT_GT(Rms(s.samples), 0.02f);  // heard, not a faint hiss
    EXPECT_LE(platform::Peak(s), content::kSoundPeak + 1e-6f);
    EXPECT_LE(content::kSoundPeak, platform::Mixer::kKnee);
    // Starts and ends at rest: no click as a voice starts or stops.
    EXPECT_LT(std::abs(s.samples.front()), 0.02f);
    EXPECT_LT(std::abs(s.samples.back()), 0.02f);
    EXPECT_TRUE(
        std::all_of(s.samples.begin(), s.samples.end(), [](float x) { return std::isfinite(x); }));
  }
}

// Sign changes a second, halved: about the pitch of a clip that is mostly one low voice.
float CrossingHz(const platform::Sound& s) {
  int crossings = 0;
  for (std::size_t i = 1; i < s.samples.size(); ++i) {
    if ((s.samples[i - 1] < 0) != (s.samples[i] < 0)) ++crossings;
  }
  return static_cast<float>(crossings) * static_cast<float>(s.sampleRate) /
         static_cast<float>(2 * s.samples.size());
}

TEST(SoundBank, ARefusedTapIsLowAndSofterThanALanding) {
  const platform::SoundSet bank = content::SynthesiseSoundBank();
  const platform::Sound& refused = bank[static_cast<std::size_t>(SoundCue::Refused)];
  const platform::Sound& landing = bank[static_cast<std::size_t>(SoundCue::Landing)];
  EXPECT_LT(CrossingHz(refused), 250.0f);
  EXPECT_LT(platform::Peak(refused), platform::Peak(landing));
  EXPECT_LT(Rms(refused.samples), Rms(landing.samples));
}

TEST(SoundBank, EverythingAtOnceWithALongGroupOfPopsMixesWithoutClipping) {
  const platform::SoundSet bank = content::SynthesiseSoundBank();
  platform::Mixer mixer(bank, platform::Sound::kDefaultRate);
  for (int cue = 0; cue < kSoundCueCount; ++cue) mixer.Start({.id = cue, .gain = 1, .pitch = 1});
  // A group of twelve bursting 0.07 s apart, each pop a step higher, a trail for each.
  std::vector<float> out;
  std::vector<float> block(static_cast<std::size_t>(0.07 * platform::Sound::kDefaultRate));
  for (int place = 0; place < 12; ++place) {
    mixer.Start({.id = static_cast<int>(SoundCue::Pop), .gain = 1, .pitch = PopPitch(place)});
    mixer.Start({.id = static_cast<int>(SoundCue::TrailArrival), .gain = 1, .pitch = 1});
    mixer.Mix(block);
    out.insert(out.end(), block.begin(), block.end());
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, content::kSoundPeak);  // they really did pile up
}

}  // namespace
