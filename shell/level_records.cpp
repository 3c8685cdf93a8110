/*
 * Keeps each level's stars and best time under separate keys, with the same range checks on
 * reading and writing. RecordWin compares against what ReadLevelRecord accepts, so a damaged value
 * counts as no record.
 */
#include "shell/level_records.h"

#include <cmath>
#include <string>

namespace {

std::string StarsKey(int levelIndex) { return "Stars" + std::to_string(levelIndex); }
std::string SecondsKey(int levelIndex) { return "BestSeconds" + std::to_string(levelIndex); }

bool IsStars(int stars) { return stars >= 1 && stars <= 3; }
bool IsSeconds(float seconds) {
  return std::isfinite(seconds) && seconds > 0 && seconds <= kMaxBestSeconds;
}

}  // namespace

LevelRecord ReadLevelRecord(const platform::Settings& settings, int levelIndex) {
  LevelRecord record;
  // Each reader sees 0 for a value of the other type, and 0 is none for both.
  const int stars = settings.GetInt(StarsKey(levelIndex));
  if (IsStars(stars)) record.stars = stars;
  const float seconds = settings.GetFloat(SecondsKey(levelIndex));
  if (IsSeconds(seconds)) record.bestSeconds = seconds;
  return record;
}

void RecordWin(platform::Settings& settings, int levelIndex, int stars, float seconds) {
  const LevelRecord kept = ReadLevelRecord(settings, levelIndex);
  if (IsStars(stars) && stars > kept.stars) settings.SetInt(StarsKey(levelIndex), stars);
  // The two halves are judged apart: with 2 stars and 40 seconds kept, a 3-star win in 55 seconds
  // stores the stars and leaves the 40.
  if (IsSeconds(seconds) && (!kept.bestSeconds || seconds < *kept.bestSeconds)) {
    settings.SetFloat(SecondsKey(levelIndex), seconds);
  }
}
