#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/player_prefs.h"

/// A small bar that answers the volume keys: shown with the new level (greyed, and saying
/// "Muted", when the sound is off) for a second after each key, then gone. A key while it is up
/// shows the new level and counts the second again. Its second goes on while the game stands
/// still (a key just before the how-to-play or the pause card opens), so it is not left over them.
class VolumeBar : public platform::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;

  platform::GameObject* panel = nullptr;  // what shows and hides
  platform::UIImage* fill = nullptr;      // filled from the left as far as the volume
  platform::UIText* word = nullptr;       // "Volume 80", or "Muted"
  platform::Color onColor{0.30f, 0.78f, 0.36f, 1.0f};
  platform::Color offColor{0.72f, 0.75f, 0.85f, 1.0f};

  /// Shows `prefs`' volume and mute, for kShowSeconds from now.
  void Show(const PlayerPrefs& prefs);
  bool isShown() const { return panel && panel->activeSelf(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float left_ = 0;  // seconds until it goes
};
