#include "platform/audio/mixing_audio.h"

namespace platform {

void MixingAudio::Play(SoundId id, float gain, float pitch) {
  if (!(gain > 0)) return;
  // A full ring drops the request: a missing pop is better than a late frame.
  requests_.TryPush({id, gain, pitch});
}

void MixingAudio::Render(std::span<float> out) {
  PlayRequest request;
  while (requests_.TryPop(request)) mixer_.Start(request);
  mixer_.Mix(out);
}

}  // namespace platform
