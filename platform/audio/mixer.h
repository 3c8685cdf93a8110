#pragma once

#include <array>
#include <span>

#include "platform/audio/audio.h"
#include "platform/audio/sound.h"

namespace platform {

/// A request to start a clip, as the game made it.
struct PlayRequest {
  SoundId id = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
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
class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kKnee = 0.5f;

  /// Mixes clips of `sounds`, which must outlive the mixer, for an output of `outputRate`
  /// samples a second (a clip made at another rate is resampled on the fly).
  Mixer(const SoundSet& sounds, int outputRate);

  /// Starts a voice. An unknown id, no gain or no pitch starts nothing. With every voice
  /// busy, the one nearest its end gives way: it is the least missed.
  void Start(const PlayRequest& request);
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

  const SoundSet& sounds_;
  int outputRate_;
  std::array<Voice, kMaxVoices> voices_{};
};

}  // namespace platform
