#pragma once

#include <array>
#include <span>

#include "platform/audio/audio.h"
#include "platform/audio/sound.h"

namespace platform {

/// A request to start a clip, or to loop one, as the game made it.
struct PlayRequest {
  SoundId id = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;  // Audio::Loop's request: pitch unused
};

/// Adds the playing clips into one mono stream. Pure: it owns no device and no thread, so it runs
/// wherever its owner calls it (a device's callback, a test, a benchmark's thread); it neither
/// allocates nor locks once made.
///
/// Overlapping voices are summed as they are and the sum passes a soft knee: samples up to
/// `kKnee` in magnitude are untouched, and above it they bend smoothly (a tanh curve that meets
/// the line with the same slope) towards 1, which they never pass. The effects are made to
/// peak at or below the knee, so one alone plays exactly as written and only a pile-up is
/// squeezed, without the crackle of hard clipping.
///
/// Besides the voices, one clip may loop (the music): it runs on from its last sample into its
/// first, and its gain moves towards the one asked for by at most 1 / kGainEaseSamples of full
/// scale a sample, so a change of volume is a short fade, never a step.
class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kKnee = 0.5f;
  /// Output samples a gain takes to move all the way from 0 to 1 (20 ms at 48 kHz).
  static constexpr int kGainEaseSamples = 960;

  /// Mixes clips of `sounds`, which must outlive the mixer, for an output of `outputRate`
  /// samples a second (a clip made at another rate is resampled on the fly).
  Mixer(const SoundSet& sounds, int outputRate);

  /// Starts a voice. An unknown id, no gain or no pitch starts nothing. With every voice
  /// busy, the one nearest its end gives way: it is the least missed.
  void Start(const PlayRequest& request);
  /// Loops clip `id` at `gain` (Audio::Loop). An unknown or empty clip loops nothing and stops
  /// the loop there was.
  void Loop(SoundId id, float gain);
  /// Writes the next samples: the voices' sum through the soft knee. Silence when none plays.
  void Mix(std::span<float> out);
  /// Voices still playing.
  int activeVoices() const;

  /// The soft knee on one sample.
  static float Limit(float x);

 private:
  struct Voice {
    const Sound* sound = nullptr;  // null: free
    double position = 0;           // in the clip's samples
    double step = 1;               // clip samples per output sample
    float gain = 1;
  };

  struct Looping {
    SoundId id = -1;
    const Sound* sound = nullptr;  // null: none
    double position = 0;
    double step = 1;
    float gain = 0;    // now
    float target = 0;  // asked for
  };

  void MixLoop(std::span<float> out);

  const SoundSet& sounds_;
  int outputRate_;
  std::array<Voice, kMaxVoices> voices_{};
  Looping loop_;
};

}  // namespace platform
