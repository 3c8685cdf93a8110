#pragma once

#include <cstdint>

#include "platform/audio/sound.h"

namespace platform {

/// An oscillator's shape.
enum class Wave : std::uint8_t { Sine, Triangle, Square, Noise };

/// How a tone's level moves: up in a straight line over `attack`, then an exponential fall
/// that loses about two thirds every `decay` seconds, and a straight fade to nothing over
/// the last `release` seconds, so no tone ends on a click.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float release = 0.01f;
};

/// One voice of a synthesised clip.
struct Tone {
  Wave wave = Wave::Sine;
  /// The pitch glides exponentially from `startHz` to `endHz` over the tone (noise: ignored).
  float startHz = 440.0f;
  float endHz = 440.0f;
  float amplitude = 1.0f;
  /// When the tone starts in the clip, and how long it lasts, in seconds.
  float start = 0.0f;
  float seconds = 0.1f;
  Envelope envelope{};
  /// A one-pole low-pass at this frequency takes the edge off; 0 leaves the wave as it is.
  float lowpassHz = 0.0f;
  /// Noise is the same for the same seed, so a clip synthesises the same every run.
  std::uint32_t seed = 1;
};

/// A voice held at one pitch, `hz`, from `start` for `seconds`.
inline Tone Note(Wave wave, float hz, float start, float seconds, float amplitude,
                 Envelope envelope, float lowpassHz = 0) {
  return {.wave = wave,
          .startHz = hz,
          .endHz = hz,
          .amplitude = amplitude,
          .start = start,
          .seconds = seconds,
          .envelope = envelope,
          .lowpassHz = lowpassHz};
}

/// A silent clip of `seconds` (rounded to the nearest sample).
Sound SilentSound(float seconds, int sampleRate = Sound::kDefaultRate);
/// Adds `tone` into `sound`; what would fall past the clip's end is left out.
void AddTone(Sound& sound, const Tone& tone);
/// Scales the clip so that its loudest sample is `peak` (a silent clip stays silent).
void NormalisePeak(Sound& sound, float peak);
/// The loudest sample's magnitude.
float Peak(const Sound& sound);

}  // namespace platform
