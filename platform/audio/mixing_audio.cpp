#include "platform/audio/mixing_audio.h"

namespace platform {

void MixingAudio::Play(SoundId id, float gain, float pitch) {
  if (!(gain > 0)) return;
  // A full ring drops the request: a missing pop is better than a late frame.
  requests_.TryPush({id, gain, pitch});
}

void MixingAudio::Loop(SoundId id, float gain) {
  requests_.TryPush({.id = id, .gain = gain, .loop = true});
}

void MixingAudio::Render(std::span<float> out) {
  PlayRequest request;
  while (requests_.TryPop(request)) {
    if (request.loop) {
      mixer_.Loop(request.id, request.gain);
    } else {
      mixer_.Start(request);
    }
  }
  mixer_.Mix(out);
}

}  // namespace platform
