#include "content/music_loop.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/audio/synth.h"

namespace content {

namespace {

using platform::Envelope;
using platform::Tone;
using platform::Wave;

// Slow: 72 beats a minute, four beats a bar, four bars a loop (about 13.3 s).
constexpr float kBeat = 60.0f / 72.0f;
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 4;
constexpr float kLoopSeconds = kBar * kBars;
// Long enough for the last bar's pad and bells to ring out; folded onto the start.
constexpr float kTail = 1.5f;

// Equal temperament from A4, in semitones: C4 is -9.
float Hz(int semitonesFromA4) {
  return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f);
}

struct Bar {
  std::array<int, 4> pad;  // the chord, in semitones from A4
  int bass;
  // The bells on the eighths of the bar, 99 for none: a few notes of the major pentatonic.
  std::array<int, 8> bells;
};
constexpr int kRest = 99;

// C major seventh, A minor seventh, F major seventh, G with its sixth: round and unhurried.
constexpr std::array<Bar, kBars> kBars4 = {{
    {{-9, -5, -2, 2}, -33, {3, kRest, 7, kRest, 10, kRest, 7, kRest}},
    {{-12, -9, -5, -2}, -36, {3, kRest, 0, kRest, kRest, kRest, 5, kRest}},
    {{-16, -12, -9, -5}, -40, {7, kRest, 3, kRest, 0, kRest, 3, 5}},
    {{-14, -10, -7, -3}, -38, {2, kRest, kRest, kRest, -2, kRest, kRest, kRest}},
}};

Tone Voice(Wave wave, float hz, float start, float seconds, float amplitude, Envelope envelope,
           float lowpassHz) {
  return {.wave = wave,
          .startHz = hz,
          .endHz = hz,
          .amplitude = amplitude,
          .start = start,
          .seconds = seconds,
          .envelope = envelope,
          .lowpassHz = lowpassHz};
}

}  // namespace

platform::Sound SynthesiseMusic() {
  platform::Sound sound = platform::SilentSound(kLoopSeconds + kTail, kMusicRate);
  const Envelope pad{.attack = 0.9f, .decay = 5.0f, .release = 0.9f};
  const Envelope bass{.attack = 0.04f, .decay = 1.6f, .release = 0.5f};
  const Envelope bell{.attack = 0.004f, .decay = 0.45f, .release = 0.3f};
  for (std::size_t b = 0; b < kBars4.size(); ++b) {
    const Bar& bar = kBars4[b];
    const float at = kBar * static_cast<float>(b);
    // Each chord swells in as the last fades, overlapping it by its release.
    for (const int note : bar.pad) {
      platform::AddTone(sound, Voice(Wave::Triangle, Hz(note), at, kBar + 0.9f, 0.22f, pad, 700));
    }
    platform::AddTone(sound, Voice(Wave::Sine, Hz(bar.bass), at, kBar, 0.5f, bass, 0));
    for (std::size_t e = 0; e < bar.bells.size(); ++e) {
      if (bar.bells[e] == kRest) continue;
      const float start = at + kBeat / 2 * static_cast<float>(e);
      const float hz = Hz(bar.bells[e]);
      platform::AddTone(sound, Voice(Wave::Sine, hz, start, 1.4f, 0.3f, bell, 0));
      platform::AddTone(sound, Voice(Wave::Sine, hz * 2, start, 0.6f, 0.06f, bell, 0));
    }
  }
  // What rang past the loop's end is what its start hears from the round before.
  const std::size_t length = platform::SilentSound(kLoopSeconds, kMusicRate).samples.size();
  for (std::size_t i = length; i < sound.samples.size(); ++i) {
    sound.samples[i - length] += sound.samples[i];
  }
  sound.samples.resize(length);
  platform::NormalisePeak(sound, kMusicPeak);
  return sound;
}

}  // namespace content
