/*
 * Reads and stores each level's best stars and time under two settings keys built from its index.
 * `RecordWin` first loads what is kept, then decides on stars and seconds separately, by the same
 * ranges that reading accepts.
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

LevelRecord ReadLevelRecord(const platform::Settings& settings, int levelIndex,
                            StoredComplaints* complaints) {
  LevelRecord record;
  record.stars =
      ReadStoredInt(settings, StarsKey(levelIndex), 1, 3, "no stars", complaints).value_or(0);
  record.bestSeconds =
      ReadStoredFloat(settings, SecondsKey(levelIndex), IsSeconds,
                      "more than 0 and at most 359999 seconds", "no best time", complaints);
  return record;
}

// An equal time does not beat the kept one. `kept` has to be read before `RecordWin` stores the
// win, or the win is compared with itself.
BestTime CompareBestTime(const LevelRecord& kept, float seconds) {
  return {.before = kept.bestSeconds,
          .beaten = kept.bestSeconds && IsSeconds(seconds) && seconds < *kept.bestSeconds};
}

void RecordWin(platform::Settings& settings, int levelIndex, int stars, float seconds) {
  const LevelRecord kept = ReadLevelRecord(settings, levelIndex);
  // With 2 stars and 40 s kept, a win with 3 stars in 45 s stores the stars and leaves the 40 s.
  if (IsStars(stars) && stars > kept.stars) settings.SetInt(StarsKey(levelIndex), stars);
  // The record a first win starts, or one it beats.
  if (IsSeconds(seconds) && (!kept.bestSeconds || CompareBestTime(kept, seconds).beaten)) {
    settings.SetFloat(SecondsKey(levelIndex), seconds);
  }
}
