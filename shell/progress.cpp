/*
 * Restores the player's progress from settings that may be missing or damaged. The values are read
 * in a chain, level first, then the levels advanced, then the furthest, because each one bounds
 * the next and serves as its fallback.
 */
#include "shell/progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "shell/level_records.h"

namespace {

// The level after the last one won, as the records keep them: where a player whose stored
// level is lost most likely stood.
int LevelAfterTheRecords(const platform::Settings& settings, const LevelSet& set) {
  // Searches from the top, so gaps in the records do not matter. With 10 levels, a win at index 9
  // stays at 9.
  for (int i = set.count - 1; i >= 0; --i) {
    if (ReadLevelRecord(settings, i).stars > 0) return std::min(i + 1, set.count - 1);
  }
  return 0;
}

bool IsUnread(const platform::Settings& settings, const std::string& key) {
  const auto unread = settings.UnreadSettings();
  return std::any_of(unread.begin(), unread.end(),
                     [&](const platform::UnreadSetting& u) { return u.key == key; });
}

}  // namespace

int NextLevelIndex(int level, const LevelSet& set) {
  // With maxLevel 9 and loopStartLevel 3, 8 leads to 9, and 9 leads to 3.
  return level < set.maxLevel ? level + 1 : set.loopStartLevel;
}

Progress ReadProgress(const platform::Settings& settings, const LevelSet& set,
                      StoredComplaints* complaints) {
  Progress p;
  const int last = set.count > 0 ? set.count - 1 : std::numeric_limits<int>::max();
  // A first launch has no level yet; a level that is there and unusable has the records'.
  const std::string levelKey = kLevelKey;
  // An unread key is checked as well, so a damaged level is not mistaken for a first launch.
  if (settings.HasKey(levelKey) || IsUnread(settings, levelKey)) {
    const int fallback = set.count > 0 ? LevelAfterTheRecords(settings, set) : 0;
    p.level = ReadStoredInt(settings, levelKey, 0, last, "level " + std::to_string(fallback + 1),
                            complaints)
                  .value_or(fallback);
  }
  p.currentLevel =
      ReadStoredInt(settings, kCurrentLevelKey, p.level, kMaxLevelsAdvanced,
                    std::to_string(p.level) + " (level " + std::to_string(p.level + 1) + ")",
                    complaints)
          .value_or(p.level);
  // Only two values fit: with currentLevel 12, a stored 12 or 13 is kept and 15 reads as 12.
  p.reached = ReadStoredInt(settings, kFurthestLevelKey, p.currentLevel, p.currentLevel + 1,
                            std::to_string(p.currentLevel), complaints)
                  .value_or(p.currentLevel);
  return p;
}

// The range test also turns away NaN, which fails both comparisons.
float ReadCurrency(const platform::Settings& settings, StoredComplaints* complaints) {
  return ReadStoredFloat(
             settings, kCurrencyKey,
             [](float total) { return total >= 0 && total <= kMaxCurrency; }, "0 to 16000000", "0",
             complaints)
      .value_or(0.0f);
}
