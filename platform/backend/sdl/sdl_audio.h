#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/mixing_audio.h"
#include "platform/audio/sound.h"

namespace platform {

/// Sound through SDL: the default output device, mixed in SDL's audio callback on SDL's own
/// thread. Play only puts a request in a lock-free ring, so the game's thread never waits.
class SdlAudio final : public Audio {
 public:
  /// Opens the default output device (the one SDL_AUDIODRIVER's driver offers) for `sounds`
  /// and starts it. Null, with the reason in `why`, when SDL's audio cannot start or no device
  /// opens; nothing is printed, so the caller decides how much to say.
  static std::unique_ptr<SdlAudio> Open(SoundSet sounds, std::string* why);
  /// Closes the device once its callback has returned for the last time.
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(SoundId id, float gain, float pitch) override;
  void Loop(SoundId id, float gain) override;

  /// The device's samples a second.
  int sampleRate() const { return sampleRate_; }
  /// Callbacks SDL has made so far (the device is really running when this grows).
  std::uint64_t callbacks() const { return callbacks_.load(std::memory_order_relaxed); }

 private:
  SdlAudio() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  SoundSet sounds_;
  std::unique_ptr<MixingAudio> mixing_;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  std::atomic<std::uint64_t> callbacks_{0};
};

}  // namespace platform
