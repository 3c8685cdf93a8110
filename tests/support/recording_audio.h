#pragma once

#include <vector>

#include "platform/audio/audio.h"
#include "shell/sound_cue.h"

namespace testing_support {

/// An audio service that keeps what the game played, in order, and plays nothing.
struct RecordingAudio : platform::Audio {
  struct Played {
    SoundCue cue;
    float gain;
    float pitch;
  };
  struct Looped {
    platform::SoundId id;
    float gain;
  };
  std::vector<Played> played;
  std::vector<Looped> looped;

  void Play(platform::SoundId id, float gain, float pitch) override {
    played.push_back({static_cast<SoundCue>(id), gain, pitch});
  }
  void Loop(platform::SoundId id, float gain) override { looped.push_back({id, gain}); }
  std::vector<Played> Of(SoundCue cue) const {
    std::vector<Played> of;
    for (const Played& p : played) {
      if (p.cue == cue) of.push_back(p);
    }
    return of;
  }
};

}  // namespace testing_support
