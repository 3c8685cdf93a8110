#pragma once

#include <span>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/spsc_queue.h"

namespace platform {

/// The audio service over a mixer on another thread: the game's thread plays, the device's
/// thread renders. They meet only in a lock-free ring, so neither ever waits for the other.
class MixingAudio final : public Audio {
 public:
  /// Requests a frame may make before the device takes them; more are dropped, never waited on.
  static constexpr std::size_t kQueueSize = 256;

  /// `sounds` must outlive this object.
  MixingAudio(const SoundSet& sounds, int outputRate) : mixer_(sounds, outputRate) {}

  /// The game's thread only.
  void Play(SoundId id, float gain, float pitch) override;
  void Loop(SoundId id, float gain) override;
  /// The device's thread only: starts what was played since the last call, then mixes.
  void Render(std::span<float> out);

 private:
  SpscQueue<PlayRequest, kQueueSize> requests_;
  Mixer mixer_;  // touched by the device's thread alone
};

}  // namespace platform
