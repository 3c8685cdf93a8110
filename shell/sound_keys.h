#pragma once

#include "platform/scene/component.h"

class EventManager;
class VolumeBar;

/// The keyboard's sound controls during play: M mutes and unmutes, minus and plus take the
/// volume down and up a tenth at a time. Each change is stored with the player's other choices,
/// the hub says so, the volume bar shows the new level for a second, and a tick plays at the new
/// volume (none when muted). A paused game leaves them to the settings card, which holds the
/// choices while it is open.
class SoundKeys : public platform::Component {
 public:
  /// Tells `hub` of each change and shows it on `bar`; both outlive it (all live as long as the
  /// scene).
  SoundKeys(EventManager& hub, VolumeBar& bar) : hub_(hub), bar_(bar) {}

  static constexpr int kVolumeStep = 10;

 protected:
  void Update() override;

 private:
  EventManager& hub_;
  VolumeBar& bar_;
};
