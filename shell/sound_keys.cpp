/*
 * Polls three keys a frame and, on a press, reads the stored choices, changes them, writes them
 * back and reports the result.
 */
#include "shell/sound_keys.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/engine_services.h"
#include "shell/event_manager.h"
#include "shell/player_prefs.h"
#include "shell/sound_cue.h"
#include "shell/volume_bar.h"

void SoundKeys::Update() {
  const platform::Input* input = engine().input;
  platform::Settings* settings = engine().settings;
  if (!input || !settings) return;
  const bool mute = input->GetKeyDown(platform::Key::M);
  // Both keys in one frame cancel to 0 and count as no press.
  const int step = (input->GetKeyDown(platform::Key::Plus) ? kVolumeStep : 0) -
                   (input->GetKeyDown(platform::Key::Minus) ? kVolumeStep : 0);
  if (!mute && step == 0) return;
  PlayerPrefs prefs = ReadPlayerPrefs(*settings);
  // As on the settings card, a muted game keeps its volume for when the sound comes back.
  if (mute) prefs.mute = !prefs.mute;
  prefs.volume = std::clamp(prefs.volume + step, 0, PlayerPrefs::kMaxVolume);
  // Stored before the tick, because PlayCue reads the volume from the settings and not from
  // `prefs`.
  WritePlayerPrefs(*settings, prefs);
  hub_.PrefsChanged();
  bar_.Show(prefs);
  PlayCue(engine(), SoundCue::Button);
}
