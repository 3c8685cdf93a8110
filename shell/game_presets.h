#pragma once

#include "platform/scene/component.h"

/// The app-wide presets, applied once when the start-up scene is created:
/// debug log off, single touch, 60 frames a second, the screen never sleeps.
class GamePresets : public platform::Component {
 protected:
  void Awake() override;
};

/// Opens the first scene from the start-up scene: the game's (build index 1)
/// unless the app asks for another.
class GameStarter : public platform::Component {
 public:
  int opens = 1;

 protected:
  void Awake() override;
};
