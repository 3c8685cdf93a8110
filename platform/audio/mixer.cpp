/*
 * Start claims a voice from a fixed array, and Mix advances the busy ones, summing them into a
 * cleared buffer before limiting the total. Both change that array without a lock, so their calls
 * must not overlap. Voices point into the sound set, which must stay unchanged while they play.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

Mixer::Mixer(const SoundSet& sounds, int outputRate)
    : sounds_(sounds), outputRate_(std::max(1, outputRate)) {}

void Mixer::Start(const PlayRequest& request) {
  if (request.id < 0 || static_cast<std::size_t>(request.id) >= sounds_.size()) return;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(request.gain > 0) || !(request.pitch > 0)) return;
  const Sound& sound = sounds_[static_cast<std::size_t>(request.id)];
  if (sound.samples.empty()) return;
  // Output samples left, not clip samples: dividing by the step makes a faster voice count as
  // nearer its end.
  const auto left = [](const Voice& v) {
    return v.sound ? (static_cast<double>(v.sound->samples.size()) - v.position) / v.step : -1.0;
  };
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.sound) {
      slot = &v;
      break;
    }
    if (left(v) < left(*slot)) slot = &v;
  }
  slot->sound = &sound;
  slot->position = 0;
  // A 22050 Hz clip at pitch 2 into 44100 Hz output gives step 1.
  slot->step = static_cast<double>(request.pitch) * sound.sampleRate / outputRate_;
  slot->gain = std::min(request.gain, 1.0f);
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& v : voices_) {
    if (!v.sound) continue;
    const std::vector<float>& s = v.sound->samples;
    const auto size = static_cast<double>(s.size());
    for (float& o : out) {
      if (v.position >= size) break;
      // Linear interpolation between the two clip samples either side; past the last, silence.
      const auto i = static_cast<std::size_t>(v.position);
      const auto frac = static_cast<float>(v.position - static_cast<double>(i));
      const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
      o += v.gain * (s[i] + (next - s[i]) * frac);
      v.position += v.step;
    }
    if (v.position >= size) v.sound = nullptr;
  }
  for (float& o : out) o = Limit(o);
}

int Mixer::activeVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound; }));
}

float Mixer::Limit(float x) {
  const float magnitude = std::abs(x);
  if (magnitude <= kKnee) return x;
  // An input of 1 gives 0.5 + 0.5 * tanh(1), about 0.88.
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(bent, 1.0f), x);
}

}  // namespace platform
