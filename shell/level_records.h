#pragma once

#include <optional>

#include "platform/storage/settings.h"
#include "shell/stored_value.h"

/// The best a player has done on one level of the set (by its index, from 0),
/// kept under keys of its own: "Stars" + index, 1 to 3, and "BestSeconds" +
/// index, the play clock's seconds of the fastest win.
struct LevelRecord {
  /// 0 until the level is won.
  int stars = 0;
  std::optional<float> bestSeconds;

  bool operator==(const LevelRecord&) const = default;
};

/// The longest best time kept: 99:59:59 on the clock. A win slower than that
/// still keeps its stars.
inline constexpr float kMaxBestSeconds = 359999.0f;

/// What is stored for the level. A value of the wrong kind, out of its range
/// or not a number (a damaged or hand-edited file) reads as none, with a line
/// in `complaints` when given.
LevelRecord ReadLevelRecord(const platform::Settings& settings, int levelIndex,
                            StoredComplaints* complaints = nullptr);
/// How a win's time stands against the best kept before it.
struct BestTime {
  /// The best time kept before the win; none on a first win (or when what is kept reads as
  /// none).
  std::optional<float> before;
  /// The win is faster than `before`: a first win beats nothing, so it is never a new best.
  bool beaten = false;
};
BestTime CompareBestTime(const LevelRecord& kept, float seconds);

/// A win with `stars` in `seconds`: each of the two is stored only when it
/// beats what is kept (more stars, fewer seconds), so a later, worse play
/// never lowers a record. A kept value that reads as none is replaced.
void RecordWin(platform::Settings& settings, int levelIndex, int stars, float seconds);
