/*
 * Show draws the level and sets a countdown, which Update runs down by frame time until it hides
 * the panel.
 */
#include "shell/volume_bar.h"

#include <string>

#include "platform/core/time.h"
#include "platform/scene/engine_services.h"

void VolumeBar::Awake() { runsWhilePaused = true; }

void VolumeBar::Show(const PlayerPrefs& prefs) {
  if (fill) {
    fill->fillAmount = static_cast<float>(prefs.volume) / PlayerPrefs::kMaxVolume;
    fill->color = prefs.mute ? offColor : onColor;
  }
  if (word) word->text = prefs.mute ? "Muted" : "Volume " + std::to_string(prefs.volume);
  if (panel) panel->SetActive(true);
  left_ = kShowSeconds;
}

void VolumeBar::Update() {
  // At 0 or below the bar is idle, so each countdown hides the panel once and not every frame.
  if (left_ <= 0) return;
  left_ -= engine().time->deltaTime;
  if (left_ <= 0 && panel) panel->SetActive(false);
}
