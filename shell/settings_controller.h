#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/player_prefs.h"

/// The settings card: the sound's volume and mute, the music's own volume and
/// switch, the colour-blind symbols and reduced motion. Each change is stored at once under the
/// choice's own key and told to whoever opened the card (the game scene's hub), so the sound and
/// the board follow it while the card is still up. It works over a paused scene.
class SettingsController : public platform::Component {
 public:
  static constexpr int kVolumeStep = 10;

  /// A switch on the card: its track, the knob that slides across it, the word on it.
  struct Switch {
    platform::UIImage* track = nullptr;
    platform::RectTransform* knob = nullptr;
    platform::UIText* word = nullptr;
    float knobTravel = 0;  // reference pixels from the middle to either end
    float wordShift = 0;   // the word's distance from the middle, on the side the knob leaves
  };

  platform::GameObject* card = nullptr;
  platform::UIText* volumeText = nullptr;
  platform::UIImage* volumeFill = nullptr;
  platform::UIText* musicText = nullptr;
  platform::UIImage* musicFill = nullptr;
  /// On while the music plays: the music's mute, the other way round.
  Switch music;
  Switch mute, colourBlind, reducedMotion;
  platform::Color onColor{0.30f, 0.78f, 0.36f, 1.0f};
  platform::Color offColor{0.72f, 0.75f, 0.85f, 1.0f};

  /// Shows the card with the stored choices. `onChanged` runs after each change is stored (the
  /// game scene's hub hears it; a scene whose looks do not follow the choices hands none),
  /// `onClose` when the card closes.
  void Open(std::function<void()> onChanged, std::function<void()> onClose = {});
  /// Hides the card and runs the `onClose` given to Open; nothing when it is not up.
  void Close();
  bool isOpen() const { return card && card->activeSelf(); }

  /// Moves the volume by `delta` within 0 to 100.
  void StepVolume(int delta);
  /// Moves the music's volume by `delta` within 0 to 100.
  void StepMusicVolume(int delta);
  void ToggleMusic();
  void ToggleMute();
  void ToggleColourBlind();
  void ToggleReducedMotion();
  /// The choices the card shows.
  const PlayerPrefs& prefs() const { return prefs_; }

 protected:
  void Awake() override;

 private:
  void Store();
  void Refresh();
  void ShowSwitch(const Switch& s, bool on) const;

  PlayerPrefs prefs_;
  std::function<void()> onChanged_;
  std::function<void()> onClose_;
};
