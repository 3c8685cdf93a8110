#pragma once

#include "platform/storage/settings.h"
#include "shell/stored_value.h"

/// The stored keys of the player's progress: the level index the game plays, the levels
/// advanced through Next, and the furthest reached, which counts a win at once.
inline constexpr const char* kLevelKey = "level";
inline constexpr const char* kCurrentLevelKey = "currentLevel";
inline constexpr const char* kFurthestLevelKey = "furthestLevel";
inline constexpr const char* kCurrencyKey = "Currency";
/// The largest total the count-up adds to: floats hold every whole number up to 2^24.
inline constexpr float kMaxCurrency = 16e6f;
/// Nine digits of level number: far past any play, and clear of the int's end when counted on.
inline constexpr int kMaxLevelsAdvanced = 999'999'998;

/// How the progress runs through the level set: Next goes from `maxLevel` back to
/// `loopStartLevel`.
struct LevelSet {
  /// How many levels there are; 0: not known, and any stored index is taken as it is.
  int count = 0;
  int maxLevel = 0;
  int loopStartLevel = 0;
};

/// The index Next moves `level` on to.
int NextLevelIndex(int level, const LevelSet& set);

/// The progress as stored, each value checked.
struct Progress {
  /// "level": the index the game plays, inside the set.
  int level = 0;
  /// "currentLevel": levels advanced through Next, from `level` up.
  int currentLevel = 0;
  /// "furthestLevel": levels advanced, counting a win that Next has not yet followed: one
  /// more than `currentLevel` after such a win, else the same.
  int reached = 0;

  /// The level at `level` was won, and the player left its finish screen without Next (for
  /// the map, a replay or the end of the game). Whatever continues the game takes that Next.
  bool winPending() const { return reached > currentLevel; }
};

/// The stored progress. A missing key reads as the start of the game (level 0, nothing
/// advanced, nothing won since). A value of the wrong kind or out of its range reads as its
/// default: for the level, the one after the last the level records show won (the first when
/// none is); for the levels advanced, the level; for the furthest, the levels advanced. Each
/// such value adds a line to `complaints` when given.
Progress ReadProgress(const platform::Settings& settings, const LevelSet& set,
                      StoredComplaints* complaints = nullptr);

/// The stored currency total, a float from 0 to `kMaxCurrency`; anything else reads as 0 (with
/// a line in `complaints` when given).
float ReadCurrency(const platform::Settings& settings, StoredComplaints* complaints = nullptr);
