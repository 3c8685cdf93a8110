#include "shell/sound_cue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/scene/engine_services.h"
#include "shell/player_prefs.h"

namespace {

float Semitones(float steps) { return std::exp2(steps / 12.0f); }

}  // namespace

void PlayCue(const platform::EngineServices& engine, SoundCue cue, float pitch) {
  if (!engine.audio) return;
  // Read at every play: the settings card's choice counts from the next sound, and the
  // stored settings are served from memory.
  const float gain =
      engine.settings ? ReadPlayerPrefs(*engine.settings).Gain() : PlayerPrefs{}.Gain();
  if (gain <= 0) return;
  engine.audio->Play(static_cast<platform::SoundId>(cue), gain, pitch);
}

float PopPitch(int place) {
  // Two octaves of the major pentatonic, in semitones above the first pop.
  static constexpr std::array<float, 11> kScale{0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  const auto step =
      static_cast<std::size_t>(std::clamp(place, 0, static_cast<int>(kScale.size()) - 1));
  return Semitones(kScale[step]);
}

float StarPitch(int index) {
  static constexpr std::array<float, 3> kSteps{0, 7, 12};
  const auto step =
      static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kSteps.size()) - 1));
  return Semitones(kSteps[step]);
}
