#pragma once

#include "platform/scene/component.h"

/// The keyboard's sound controls: M mutes and unmutes, minus and plus take the volume down and
/// up a tenth at a time (and unmute). Each change is stored with the player's other choices, the
/// hub says so, and a tick plays at the new volume (none when muted).
class SoundKeys : public platform::Component {
 public:
  static constexpr int kVolumeStep = 10;

 protected:
  void Update() override;
};
