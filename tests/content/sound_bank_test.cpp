// The game's synthesised sounds: each of the length meant, audible, within the mixer's knee and
// clean at both ends; and all of them at once, with a long group's pops, through the mixer. The
// music: a loop without a seam, under every effect.
#include "content/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/music_loop.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"
#include "shell/music_player.h"
#include "shell/player_prefs.h"

namespace {

struct Meant {
  SoundCue cue;
  const char* name;
  float seconds;
};

constexpr Meant kMeant[] = {
    {SoundCue::Drop, "drop", 0.12f}, {SoundCue::Landing, "landing", 0.16f},
    {SoundCue::Pop, "pop", 0.11f},   {SoundCue::TrailArrival, "trail", 0.3f},
    {SoundCue::Star, "star", 0.6f},  {SoundCue::Win, "win", 1.2f},
    {SoundCue::Loss, "loss", 1.0f},  {SoundCue::Button, "button", 0.06f},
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

// How sharply the wave bends at sample `i` of `v`, from the two before it. A seam that breaks the
// line of a soft, low chord bends it more sharply than the tune's brightest note ever does.
float Bend(const std::vector<float>& v, std::size_t i) {
  return std::abs(v[i] - 2 * v[i - 1] + v[i - 2]);
}
float SharpestBend(const std::vector<float>& v) {
  float bend = 0;
  for (std::size_t i = 2; i < v.size(); ++i) bend = std::max(bend, Bend(v, i));
  return bend;
}

TEST(Music, FollowsTheCuesAndLoopsWithoutASeam) {
  const platform::SoundSet sounds = content::SynthesiseGameSounds();
  ASSERT_EQ(sounds.size(), static_cast<std::size_t>(kMusicClip) + 1);
  const platform::Sound& music = sounds[kMusicClip];
  EXPECT_EQ(music.sampleRate, content::kMusicRate);
  EXPECT_GT(music.Seconds(), 8.0f) << "long enough not to nag";
  const std::vector<float>& s = music.samples;
  ASSERT_FALSE(s.empty());
  // The join is one more step of the tune: it bends the wave no more than anywhere inside.
  const std::vector<float> join{s[s.size() - 2], s.back(), s.front()};
  EXPECT_LE(Bend(join, 2), SharpestBend(s));
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));

  // Played through the mixer (at the device's rate) across the join, it is as smooth there as
  // anywhere in the round before it.
  platform::Mixer mixer(sounds, platform::Sound::kDefaultRate);
  mixer.Loop(kMusicClip, 1);
  const std::size_t end = s.size() * platform::Sound::kDefaultRate / content::kMusicRate;
  std::vector<float> out(end + 100);
  mixer.Mix(out);
  const std::vector<float> round{out.begin() + platform::Mixer::kGainEaseSamples,
                                 out.begin() + static_cast<long>(end)};
  for (std::size_t i = end; i < end + 4; ++i) EXPECT_LE(Bend(out, i), SharpestBend(round)) << i;
}

TEST(Music, IsQuieterThanEveryEffectAtItsPeakAndOnAverage) {
  const platform::SoundSet sounds = content::SynthesiseGameSounds();
  const platform::Sound& music = sounds[kMusicClip];
  EXPECT_GT(Rms(music.samples), 0.01f) << "heard";
  for (const Meant& m : kMeant) {
    SCOPED_TRACE(m.name);
    const platform::Sound& cue = sounds[static_cast<std::size_t>(m.cue)];
    EXPECT_LT(platform::Peak(music), platform::Peak(cue));
    EXPECT_LT(Rms(music.samples), Rms(cue.samples));
  }
  // And it plays under them: at the choices a player starts with, at a lower gain.
  EXPECT_LT(PlayerPrefs{}.MusicGain(), PlayerPrefs{}.Gain());
}

}  // namespace
