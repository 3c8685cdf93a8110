/*
 * Synthesises clips by adding tones into a buffer of fixed length. SilentSound sets the length and
 * rate, AddTone sums one tone at a time into it, and NormalisePeak can then rescale the whole,
 * since overlapping tones may add up past 1. Each tone runs through oscillator, low-pass and
 * envelope, with phase, filter and noise state that start afresh on every call.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One cycle of `wave` at `phase` (0 to 1).
float Oscillate(Wave wave, double phase, std::uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Triangle:
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Noise:
      // xorshift32: cheap, and the same every run for the same seed.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

// The decay counts from the attack's end, so it starts at full level, and the release multiplies
// whatever is left. With the default envelope on a 0.1 s tone, t = 0.095 gives exp(-0.9) * 0.5,
// about 0.2.
float Level(const Envelope& e, float t, float seconds) {
  float level = 1.0f;
  if (e.attack > 0 && t < e.attack) {
    level = t / e.attack;
  } else if (e.decay > 0) {
    level = std::exp(-(t - e.attack) / e.decay);
  }
  const float left = seconds - t;
  if (e.release > 0 && left < e.release) level *= std::max(0.0f, left / e.release);
  return level;
}

}  // namespace

Sound SilentSound(float seconds, int sampleRate) {
  Sound sound;
  sound.sampleRate = sampleRate;
  const long count = std::lround(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
  sound.samples.assign(static_cast<std::size_t>(count), 0.0f);
  return sound;
}

void AddTone(Sound& sound, const Tone& tone) {
  const auto rate = static_cast<float>(sound.sampleRate);
  const long first = std::lround(tone.start * rate);
  const long count = std::lround(tone.seconds * rate);
  // A tone that starts before the clip is dropped whole, not trimmed.
  if (count <= 0 || first < 0) return;
  const long end = std::min(first + count, static_cast<long>(sound.samples.size()));
  // The log of the pitch ratio makes equal times equal intervals: 440 to 880 Hz passes about 622
  // halfway.
  const double glide = tone.startHz > 0 && tone.endHz > 0 ? std::log(tone.endHz / tone.startHz) : 0;
  // The one-pole low-pass's coefficient for its cut-off.
  const float smooth = tone.lowpassHz > 0
                           ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * tone.lowpassHz / rate)
                           : 1.0f;
  // Zero would stay zero through every xorshift step.
  std::uint32_t noise = tone.seed != 0 ? tone.seed : 1;
  double phase = 0;
  float filtered = 0;
  for (long i = first; i < end; ++i) {
    const float t = static_cast<float>(i - first) / rate;
    const float raw = Oscillate(tone.wave, phase, noise);
    filtered += smooth * (raw - filtered);
    sound.samples[static_cast<std::size_t>(i)] +=
        tone.amplitude * Level(tone.envelope, t, tone.seconds) * filtered;
    // A steady pitch (most of a tune's notes) skips the glide's exponential: the same number.
    const double hz = glide != 0 ? tone.startHz * std::exp(glide * t / tone.seconds) : tone.startHz;
    // Phase is accumulated, so a changing pitch never makes the wave jump; dropping the whole part
    // keeps it in Oscillate's range.
    phase += hz / rate;
    phase -= std::floor(phase);
  }
}

float Peak(const Sound& sound) {
  float peak = 0;
  for (const float s : sound.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void NormalisePeak(Sound& sound, float peak) {
  const float loudest = Peak(sound);
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& s : sound.samples) s *= scale;
}

}  // namespace platform
