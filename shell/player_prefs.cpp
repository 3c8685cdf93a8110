/*
 * Keeps the player's choices as integers in the settings, with switches stored as 0 or 1. Each
 * read goes through one range-checked helper, so an unusable value falls back to its own default
 * and leaves the other choices as stored.
 */
#include "shell/player_prefs.h"

#include <string>

namespace {

int ReadChoice(const platform::Settings& settings, const char* key, int high, int fallback,
               StoredComplaints* complaints) {
  return ReadStoredInt(settings, key, 0, high, std::to_string(fallback), complaints)
      .value_or(fallback);
}

bool ReadSwitch(const platform::Settings& settings, const char* key, bool fallback,
                StoredComplaints* complaints) {
  // The range is 0 to 1, so a stored 2 counts as unusable and gives the fallback, not true.
  return ReadChoice(settings, key, 1, fallback ? 1 : 0, complaints) != 0;
}

}  // namespace

PlayerPrefs ReadPlayerPrefs(const platform::Settings& settings, StoredComplaints* complaints) {
  // Fallbacks come from the struct's own initialisers, so a changed default there applies here
  // too.
  const PlayerPrefs defaults;
  PlayerPrefs prefs;
  prefs.volume =
      ReadChoice(settings, kVolumeKey, PlayerPrefs::kMaxVolume, defaults.volume, complaints);
  prefs.mute = ReadSwitch(settings, kMuteKey, defaults.mute, complaints);
  prefs.colourBlind = ReadSwitch(settings, kColourBlindKey, defaults.colourBlind, complaints);
  prefs.reducedMotion = ReadSwitch(settings, kReducedMotionKey, defaults.reducedMotion, complaints);
  prefs.musicVolume = ReadChoice(settings, kMusicVolumeKey, PlayerPrefs::kMaxVolume,
                                 defaults.musicVolume, complaints);
  prefs.musicMute = ReadSwitch(settings, kMusicMuteKey, defaults.musicMute, complaints);
  return prefs;
}

// Overwrites all six keys: to change one choice, start from the prefs just read, or the others are
// reset.
void WritePlayerPrefs(platform::Settings& settings, const PlayerPrefs& prefs) {
  settings.SetInt(kVolumeKey, prefs.volume);
  settings.SetInt(kMuteKey, prefs.mute ? 1 : 0);
  settings.SetInt(kColourBlindKey, prefs.colourBlind ? 1 : 0);
  settings.SetInt(kReducedMotionKey, prefs.reducedMotion ? 1 : 0);
  settings.SetInt(kMusicVolumeKey, prefs.musicVolume);
  settings.SetInt(kMusicMuteKey, prefs.musicMute ? 1 : 0);
}
