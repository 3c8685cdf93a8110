#pragma once

#include "platform/audio/audio.h"
#include "platform/scene/component.h"
#include "shell/sound_cue.h"

/// The music's clip in the audio service: the one after the cues'.
inline constexpr platform::SoundId kMusicClip = kSoundCueCount;

/// Keeps the music looping at the player's choice: the sound's volume and mute, and the
/// music's own. Each scene that plays music has one; the loop runs on from scene to scene, and
/// a change on the settings card (which may stand over a paused game) or from the keys is heard
/// within the frame. Nothing without an audio service.
class MusicPlayer : public platform::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  float sent_ = -1;  // the gain last asked for; none yet
};
