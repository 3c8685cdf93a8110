/*
 * Resamples clips to the output rate and sums them into one mono block. Start and Loop make no
 * sound themselves: they fill a slot of voices_ or the single loop_ with a pointer into sounds_,
 * so the set must not change while a clip plays. Mix then clears the block, adds the loop and the
 * voices, and bends the finished sum through Limit. Positions carry over from one block to the
 * next. Nothing here locks, so calls on one mixer must not overlap.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A rate of at least 1 keeps the step divisions in Start and Loop from dividing by zero.
Mixer::Mixer(const SoundSet& sounds, int outputRate)
    : sounds_(sounds), outputRate_(std::max(1, outputRate)) {}

void Mixer::Start(const PlayRequest& request) {
  if (request.id < 0 || static_cast<std::size_t>(request.id) >= sounds_.size()) return;
  // Written as negations so that NaN is refused too.
  if (!(request.gain > 0) || !(request.pitch > 0)) return;
  const Sound& sound = sounds_[static_cast<std::size_t>(request.id)];
  if (sound.samples.empty()) return;
  // Output samples left, not clip samples: 48000 clip samples at step 2 count as 24000, so a fast
  // voice is nearer its end.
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
  slot->step = static_cast<double>(request.pitch) * sound.sampleRate / outputRate_;
  slot->gain = std::min(request.gain, 1.0f);
}

void Mixer::Loop(SoundId id, float gain) {
  // clamp would let NaN through, so a gain that is not finite becomes silence first.
  const float target = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
  if (id == loop_.id && loop_.sound) {
    loop_.target = target;
    return;
  }
  loop_ = {};
  if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return;
  const Sound& sound = sounds_[static_cast<std::size_t>(id)];
  if (sound.samples.empty()) return;
  // A new loop fades in from silence, as a change of gain does.
  loop_ = {.id = id,
           .sound = &sound,
           .step = static_cast<double>(sound.sampleRate) / outputRate_,
           .target = target};
}

void Mixer::MixLoop(std::span<float> out) {
  if (!loop_.sound) return;
  const std::vector<float>& s = loop_.sound->samples;
  const auto size = static_cast<double>(s.size());
  constexpr float kEase = 1.0f / kGainEaseSamples;
  for (float& o : out) {
    // The min and max land exactly on the target, which ends the easing: 0 to 0.5 takes about 480
    // samples.
    if (loop_.gain != loop_.target) {
      loop_.gain = loop_.gain < loop_.target ? std::min(loop_.target, loop_.gain + kEase)
                                             : std::max(loop_.target, loop_.gain - kEase);
    }
    if (loop_.gain > 0) {
      // As a voice's, but the sample after the last is the first: the join is one more step.
      const auto i = static_cast<std::size_t>(loop_.position);
      const auto frac = static_cast<float>(loop_.position - static_cast<double>(i));
      const float next = s[i + 1 < s.size() ? i + 1 : 0];
      o += loop_.gain * (s[i] + (next - s[i]) * frac);
    }
    loop_.position += loop_.step;
    // fmod, since one step may pass a short clip more than once: size 3, position 2 and step 5
    // give 7, which wraps to 1.
    if (loop_.position >= size) loop_.position = std::fmod(loop_.position, size);
  }
}

void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  MixLoop(out);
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
  // The curve bends the magnitude and copysign restores the sign: a sum of -1 becomes about -0.88.
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(bent, 1.0f), x);
}

}  // namespace platform
