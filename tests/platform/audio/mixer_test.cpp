// The mixer on its own, no device: voices summed under the soft knee, pitch and rate as
// playback speed, the voice table's overflow, and the service in front of it.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/mixing_audio.h"
#include "platform/audio/synth.h"

namespace {

using platform::Mixer;
using platform::Sound;
using platform::SoundSet;

constexpr int kRate = 1000;  // small clips, easy numbers

// A clip of `seconds` holding `level` throughout.
Sound Flat(float level, float seconds, int rate = kRate) {
  Sound s = platform::SilentSound(seconds, rate);
  std::fill(s.samples.begin(), s.samples.end(), level);
  return s;
}

// `count` samples of the mixer's output.
std::vector<float> Render(Mixer& mixer, std::size_t count) {
  std::vector<float> out(count, 99.0f);  // stale data a device buffer may hold
  mixer.Mix(out);
  return out;
}

float PeakOf(const std::vector<float>& v) {
  float peak = 0;
  for (float s : v) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(Mixer, OneVoiceUnderTheKneePlaysExactlyAsWrittenThenSilence) {
  Sound ramp = platform::SilentSound(0.1f, kRate);
  for (std::size_t i = 0; i < ramp.samples.size(); ++i) {
    ramp.samples[i] = Mixer::kKnee * static_cast<float>(i) / 100.0f * (i % 2 ? -1.0f : 1.0f);
  }
  const SoundSet sounds{ramp};
  Mixer mixer(sounds, kRate);
  mixer.Start({.id = 0, .gain = 1, .pitch = 1});
  const std::vector<float> out = Render(mixer, 150);
  for (std::size_t i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(out[i], ramp.samples[i]) << i;
  for (std::size_t i = 100; i < 150; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(PeakOf(Render(mixer, 10)), 0.0f);  // nothing playing: silence, not stale data
}

TEST(Mixer, OverlappingVoicesGetLouderButNeverClip) {
  const SoundSet sounds{Flat(0.45f, 1.0f)};
  float last = 0;
  for (int voices : {1, 2, 3, 8, 32}) {
    Mixer mixer(sounds, kRate);
    for (int v = 0; v < voices; ++v) mixer.Start({.id = 0, .gain = 1, .pitch = 1});
    const float level = Render(mixer, 100)[50];
    EXPECT_LE(level, 1.0f) << voices;
    EXPECT_GT(level, last) << voices << " voices are no louder than fewer";
    last = level;
  }
  // Two voices sum past the knee, so the second is squeezed, not dropped.
  Mixer two(sounds, kRate);
  two.Start({.id = 0, .gain = 1, .pitch = 1});
  two.Start({.id = 0, .gain = 1, .pitch = 1});
  EXPECT_GT(Render(two, 10)[5], 0.75f);
}

TEST(Mixer, TheKneeIsSmoothOddAndBounded) {
  // Continuous with a slope of one at the knee: no kink to hear as a pile-up starts.
  const float e = 1e-3f;
  EXPECT_FLOAT_EQ(Mixer::Limit(Mixer::kKnee), Mixer::kKnee);
  EXPECT_NEAR((Mixer::Limit(Mixer::kKnee + e) - Mixer::Limit(Mixer::kKnee)) / e, 1.0f, 1e-2f);
  float previous = 0;
  for (float x = 0; x < 50; x += 0.01f) {
    const float y = Mixer::Limit(x);
    EXPECT_LE(y, 1.0f) << x;
    EXPECT_GE(y, previous) << x;  // louder in, never quieter out
    EXPECT_EQ(Mixer::Limit(-x), -y) << x;
    previous = y;
  }
}

TEST(Mixer, PitchAndTheDeviceRateSetThePlaybackSpeed) {
  struct Case {
    float pitch;
    int outputRate;
    std::size_t plays;  // output samples until the 100-sample clip ends
  };
  const SoundSet sounds{Flat(0.3f, 0.1f)};
  for (const Case c : {Case{1, kRate, 100}, Case{2, kRate, 50}, Case{0.5f, kRate, 200},
                       Case{1, 2 * kRate, 200}, Case{2, 2 * kRate, 100}}) {
    Mixer mixer(sounds, c.outputRate);
    mixer.Start({.id = 0, .gain = 1, .pitch = c.pitch});
    const std::vector<float> out = Render(mixer, 400);
    const auto sounding = static_cast<std::size_t>(
        std::count_if(out.begin(), out.end(), [](float s) { return s != 0.0f; }));
    EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(c.plays), 1.0)
        << "pitch " << c.pitch << " at " << c.outputRate;
  }
}

TEST(Mixer, AFullVoiceTableGivesUpTheVoiceNearestItsEnd) {
  const SoundSet sounds{Flat(0.01f, 1.0f), Flat(0.01f, 0.05f)};
  Mixer mixer(sounds, kRate);
  mixer.Start({.id = 1, .gain = 1, .pitch = 1});  // the short one: nearest its end
  for (int v = 1; v < Mixer::kMaxVoices; ++v) mixer.Start({.id = 0, .gain = 1, .pitch = 1});
  ASSERT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
  mixer.Start({.id = 0, .gain = 1, .pitch = 1});
  EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
  // Had the short voice stayed, one voice would end at 50 samples; every voice runs on.
  Render(mixer, 60);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
}

TEST(Mixer, RequestsThatCannotPlayStartNothing) {
  const SoundSet sounds{Flat(0.3f, 0.1f), Sound{}};
  Mixer mixer(sounds, kRate);
  for (const platform::PlayRequest r :
       {platform::PlayRequest{.id = -1}, platform::PlayRequest{.id = 2},
        platform::PlayRequest{.id = 1}, platform::PlayRequest{.id = 0, .gain = 0},
        platform::PlayRequest{.id = 0, .pitch = 0}, platform::PlayRequest{.id = 0, .pitch = NAN}}) {
    mixer.Start(r);
  }
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(PeakOf(Render(mixer, 50)), 0.0f);
}

// A clip of whole cycles of a sine, so that played round and round it is one unbroken sine.
Sound Cycles(float amplitude, int period, int cycles) {
  Sound s = platform::SilentSound(static_cast<float>(period * cycles) / kRate, kRate);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    s.samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                        static_cast<float>(period));
  }
  return s;
}

// The largest step between neighbouring samples: a click is a step out of all proportion.
float LargestStep(const std::vector<float>& v) {
  float step = 0;
  for (std::size_t i = 1; i < v.size(); ++i) step = std::max(step, std::abs(v[i] - v[i - 1]));
  return step;
}

TEST(MixerLoop, RunsOnFromItsEndIntoItsStartAndEveryChangeOfGainIsAFade) {
  constexpr int kPeriod = 20;
  const Sound sine = Cycles(0.3f, kPeriod, 5);  // 100 samples
  const Sound other = Flat(0.2f, 0.05f);
  const SoundSet sounds{sine, other};
  Mixer mixer(sounds, kRate);
  const float sineStep = LargestStep(sine.samples);
  const auto ideal = [&](std::size_t i, float gain) {
    return gain * sine.samples[i % sine.samples.size()];
  };

  // It fades in, then plays the clip over and over, seamlessly: eleven times round here.
  mixer.Loop(0, 1);
  const std::vector<float> in = Render(mixer, Mixer::kGainEaseSamples + 1100);
  EXPECT_LE(LargestStep(in), sineStep + 1.0f / Mixer::kGainEaseSamples);
  EXPECT_LT(std::abs(in[1]), 0.01f) << "a loop starts from silence";
  for (std::size_t i = Mixer::kGainEaseSamples; i < in.size(); ++i) {
    ASSERT_NEAR(in[i], ideal(i, 1), 1e-5f) << i;
  }
  EXPECT_EQ(mixer.activeVoices(), 0) << "the loop takes no voice from the effects";

  // The same clip again changes only the gain, faded; the sine goes on where it was.
  std::size_t played = in.size();
  mixer.Loop(0, 0.5f);
  const std::vector<float> softer = Render(mixer, Mixer::kGainEaseSamples + 200);
  EXPECT_LE(LargestStep(softer), sineStep + 1.0f / Mixer::kGainEaseSamples);
  for (std::size_t i = Mixer::kGainEaseSamples; i < softer.size(); ++i) {
    ASSERT_NEAR(softer[i], ideal(played + i, 0.5f), 1e-5f) << i;
  }
  played += softer.size();

  // Silenced, it fades out and runs on unheard, and comes back in step.
  mixer.Loop(0, 0);
  const std::vector<float> quiet = Render(mixer, Mixer::kGainEaseSamples + 200);
  EXPECT_EQ(PeakOf({quiet.begin() + Mixer::kGainEaseSamples, quiet.end()}), 0.0f);
  played += quiet.size();
  mixer.Loop(0, 1);
  const std::vector<float> back = Render(mixer, Mixer::kGainEaseSamples + 100);
  for (std::size_t i = Mixer::kGainEaseSamples; i < back.size(); ++i) {
    ASSERT_NEAR(back[i], ideal(played + i, 1), 1e-5f) << i;
  }

  // Another clip starts from its own start, faded in; a clip that cannot play stops the loop.
  mixer.Loop(1, 1);
  const std::vector<float> flat = Render(mixer, Mixer::kGainEaseSamples + 10);
  EXPECT_LT(flat[0], 0.01f);
  EXPECT_FLOAT_EQ(flat.back(), 0.2f);
  mixer.Loop(7, 1);
  EXPECT_EQ(PeakOf(Render(mixer, 10)), 0.0f);
}

TEST(MixingAudio, HandsALoopToTheMixerWithItsGainEvenWhenTheGainIsNothing) {
  const SoundSet sounds{Flat(0.4f, 0.1f)};
  platform::MixingAudio audio(sounds, kRate);
  audio.Loop(0, 1);
  std::vector<float> out(Mixer::kGainEaseSamples + 10);
  audio.Render(out);
  EXPECT_FLOAT_EQ(out.back(), 0.4f);
  audio.Loop(0, 0);  // unlike a cue at no gain, this one must reach the mixer: it silences
  audio.Render(out);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST(MixingAudio, PlaysWhatTheGameAskedAtItsGainOnTheNextRender) {
  const SoundSet sounds{Flat(0.4f, 0.1f)};
  platform::MixingAudio audio(sounds, kRate);
  audio.Play(0, 0.5f, 1);
  audio.Play(0, 0.0f, 1);  // muted: nothing
  std::vector<float> out(20);
  audio.Render(out);
  EXPECT_FLOAT_EQ(out[10], 0.2f);
  // More than a ring holds: the rest are dropped rather than waited on, and what got in fills
  // the voice table.
  for (std::size_t i = 0; i < platform::MixingAudio::kQueueSize + 50; ++i) audio.Play(0, 0.01f, 1);
  audio.Render(out);
  EXPECT_FLOAT_EQ(out[10], Mixer::kMaxVoices * 0.01f * 0.4f);
}

TEST(Synth, AToneFadesInAndOutWithinItsClipAndNormalisesToItsPeak) {
  Sound s = platform::SilentSound(0.2f, 48000);
  ASSERT_EQ(s.samples.size(), 9600u);
  platform::AddTone(s, {.wave = platform::Wave::Triangle,
                        .startHz = 300,
                        .endHz = 900,
                        .start = 0.1f,
                        .seconds = 0.2f});  // runs past the clip's end: cut
  EXPECT_EQ(s.samples.size(), 9600u);
  EXPECT_EQ(platform::Peak({s.sampleRate, {s.samples.begin(), s.samples.begin() + 4800}}), 0.0f);
  platform::NormalisePeak(s, 0.4f);
  EXPECT_FLOAT_EQ(platform::Peak(s), 0.4f);
  Sound ends = platform::SilentSound(0.1f, 48000);
  platform::AddTone(ends, {.wave = platform::Wave::Square, .seconds = 0.1f});
  EXPECT_LT(std::abs(ends.samples.front()), 0.01f);
  EXPECT_LT(std::abs(ends.samples.back()), 0.01f);
}

}  // namespace
