#pragma once

#include "platform/scene/component.h"

/// The app-wide presets, applied once when the start-up scene is created:
/// debug log off, single touch, 60 frames a second, the screen never sleeps.
class GamePresets : public platform::Component {
 protected:
  void Awake() override;
};

/// Opens the game scene (build index 1) from the start-up scene.
class GameStarter : public platform::Component {
 protected:
  void Awake() override;
};
