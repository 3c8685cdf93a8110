/*
 * Reads and writes the player's choices as integers, switches being 0 or 1. Each read goes through
 * ReadRanged, which falls back to the default of that one choice, so a bad value leaves the others
 * intact. Reading never repairs the store; a bad value stays until the choices are written.
 */
#include "shell/player_prefs.h"

#include <sstream>

namespace {

// A stored float where an int belongs reads as 0 through GetInt, which would
// silently mute the game or switch a choice off: it counts as bad instead.
bool HoldsFloat(const platform::Settings& settings, const char* key) {
  // A stored 0.7 gives 0 as an int but 0.7 as a float, so it is caught; a stored 0.0 cannot be
  // told from an int 0 and passes.
  return settings.HasKey(key) && settings.GetInt(key) == 0 && settings.GetFloat(key) != 0.0f;
}

int ReadRanged(const platform::Settings& settings, const char* key, int low, int high, int fallback,
               std::vector<std::string>* complaints) {
  if (!settings.HasKey(key)) return fallback;
  const int stored = settings.GetInt(key);
  // The range alone is not enough, since the 0 read from a float lies within every range used
  // here. A volume of 150 fails the range and yields 70 with a complaint.
  if (!HoldsFloat(settings, key) && stored >= low && stored <= high) return stored;
  if (complaints) {
    std::ostringstream line;
    line << "stored setting \"" << key << "\" is ";
    if (HoldsFloat(settings, key)) {
      line << settings.GetFloat(key);
    } else {
      line << stored;
    }
    line << ", not " << low << " to " << high << "; using " << fallback;
    complaints->push_back(line.str());
  }
  return fallback;
}

}  // namespace

PlayerPrefs ReadPlayerPrefs(const platform::Settings& settings,
                            std::vector<std::string>* complaints) {
  const PlayerPrefs defaults;
  PlayerPrefs prefs;
  prefs.volume =
      ReadRanged(settings, kVolumeKey, 0, PlayerPrefs::kMaxVolume, defaults.volume, complaints);
  prefs.mute = ReadRanged(settings, kMuteKey, 0, 1, defaults.mute ? 1 : 0, complaints) != 0;
  prefs.colourBlind =
      ReadRanged(settings, kColourBlindKey, 0, 1, defaults.colourBlind ? 1 : 0, complaints) != 0;
  prefs.reducedMotion = ReadRanged(settings, kReducedMotionKey, 0, 1,
                                   defaults.reducedMotion ? 1 : 0, complaints) != 0;
  return prefs;
}

void WritePlayerPrefs(platform::Settings& settings, const PlayerPrefs& prefs) {
  settings.SetInt(kVolumeKey, prefs.volume);
  settings.SetInt(kMuteKey, prefs.mute ? 1 : 0);
  settings.SetInt(kColourBlindKey, prefs.colourBlind ? 1 : 0);
  settings.SetInt(kReducedMotionKey, prefs.reducedMotion ? 1 : 0);
}
