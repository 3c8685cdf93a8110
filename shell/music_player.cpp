#include "shell/music_player.h"

#include "platform/scene/engine_services.h"
#include "shell/player_prefs.h"

void MusicPlayer::Awake() { runsWhilePaused = true; }

void MusicPlayer::Update() {
  platform::Audio* audio = engine().audio;
  if (!audio) return;
  // Read every frame: the stored choices are served from memory, and whoever changed them
  // (the settings card, the keys, a scene without a hub) need not tell the music.
  const float gain = engine().settings ? ReadPlayerPrefs(*engine().settings).MusicGain()
                                       : PlayerPrefs{}.MusicGain();
  if (gain == sent_) return;
  sent_ = gain;
  audio->Loop(kMusicClip, gain);
}
