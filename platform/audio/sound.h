#pragma once

#include <vector>

namespace platform {

/// A short clip: mono samples from -1 to 1 at `sampleRate` per second.
struct Sound {
  static constexpr int kDefaultRate = 48000;

  int sampleRate = kDefaultRate;
  std::vector<float> samples;

  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.0f;
  }
};

/// The clips a run can play, by index; fixed before the device starts.
using SoundSet = std::vector<Sound>;

}  // namespace platform
