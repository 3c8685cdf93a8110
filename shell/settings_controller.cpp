/*
 * Edits a member copy of the stored choices. Open fills the copy from the settings, each step or
 * toggle changes one field of it, and Store writes it back, redraws the card and then calls the
 * opener's handler. Every edit starts from that copy, so Open has to run before the first one.
 */
#include "shell/settings_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/scene/engine_services.h"
#include "platform/storage/settings.h"

void SettingsController::Awake() {
  // The card opens over a paused game.
  runsWhilePaused = true;
}

void SettingsController::Open(std::function<void()> onChanged, std::function<void()> onClose) {
  onChanged_ = std::move(onChanged);
  onClose_ = std::move(onClose);
  // Read afresh at each opening: SoundKeys can change the stored choices in between, and the next
  // Store would write a stale copy back over them.
  prefs_ = ReadPlayerPrefs(*engine().settings);
  Refresh();
  if (card) card->SetActive(true);
}

void SettingsController::Close() {
  if (!isOpen()) return;
  card->SetActive(false);
  // Moved out first: the handler may open the card again with a new one.
  if (auto closed = std::exchange(onClose_, {})) closed();
}

void SettingsController::StepVolume(int delta) {
  // A step past an end stops there: 95 plus 10 is stored as 100. Store runs even when the value
  // did not move.
  prefs_.volume = std::clamp(prefs_.volume + delta, 0, PlayerPrefs::kMaxVolume);
  Store();
}

void SettingsController::StepMusicVolume(int delta) {
  prefs_.musicVolume = std::clamp(prefs_.musicVolume + delta, 0, PlayerPrefs::kMaxVolume);
  Store();
}

void SettingsController::ToggleMusic() {
  prefs_.musicMute = !prefs_.musicMute;
  Store();
}

void SettingsController::ToggleMute() {
  prefs_.mute = !prefs_.mute;
  Store();
}

void SettingsController::ToggleColourBlind() {
  prefs_.colourBlind = !prefs_.colourBlind;
  Store();
}

void SettingsController::ToggleReducedMotion() {
  prefs_.reducedMotion = !prefs_.reducedMotion;
  Store();
}

void SettingsController::Store() {
  // Written before the handler runs, so a handler that reads the settings finds the new choice.
  WritePlayerPrefs(*engine().settings, prefs_);
  Refresh();
  if (onChanged_) onChanged_();
}

void SettingsController::ShowSwitch(const Switch& s, bool on) const {
  if (s.track) s.track->color = on ? onColor : offColor;
  if (s.knob) s.knob->anchoredPosition.x = on ? s.knobTravel : -s.knobTravel;
  if (s.word) {
    s.word->text = on ? "ON" : "OFF";
    s.word->gameObject().GetComponent<platform::RectTransform>()->anchoredPosition.x =
        on ? -s.wordShift : s.wordShift;
  }
}

void SettingsController::Refresh() {
  // A muted game shows its volume greyed: kept for when the sound comes back.
  if (volumeText) volumeText->text = std::to_string(prefs_.volume);
  if (volumeFill) {
    // Cast before dividing, as whole-number division would give 0 at every volume below the
    // maximum; 80 of 100 fills 0.8.
    volumeFill->fillAmount = static_cast<float>(prefs_.volume) / PlayerPrefs::kMaxVolume;
    volumeFill->color = prefs_.mute ? offColor : onColor;
  }
  if (musicText) musicText->text = std::to_string(prefs_.musicVolume);
  if (musicFill) {
    musicFill->fillAmount = static_cast<float>(prefs_.musicVolume) / PlayerPrefs::kMaxVolume;
    // Either mute greys this bar, while the music switch below follows only the music's own.
    musicFill->color = prefs_.mute || prefs_.musicMute ? offColor : onColor;
  }
  ShowSwitch(music, !prefs_.musicMute);
  ShowSwitch(mute, prefs_.mute);
  ShowSwitch(colourBlind, prefs_.colourBlind);
  ShowSwitch(reducedMotion, prefs_.reducedMotion);
}
