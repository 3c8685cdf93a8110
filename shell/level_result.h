#pragma once

#include <optional>

/// The seconds of play a level allows for its stars, at most (equal still earns them).
struct StarTimes {
  float secondTwoStar = 0;
  float secondThreeStar = 0;

  /// Whether `seconds` of play earn star `index` (0, 1, 2): the first always, the second
  /// and the third each by its own limit, so a level may give the third without the second.
  bool Earns(int index, float seconds) const;
  /// The limit of star `index` (1 or 2); the first has none and reads 0.
  float Limit(int index) const;
  /// The stars a win in `seconds` earns: 1 to 3.
  int StarsFor(float seconds) const;
};

/// Why a level was lost, as the game told the HUD.
enum class LossCause {
  None,        // a win, or a loss raised without a cause
  FullColumn,  // a column had no room for the next bead
  FullBoard,   // every column stood one below the top
};

/// How a level ended: the HUD shows it, the simulator reads it.
struct LevelResult {
  bool won = false;
  int stars = 0;      // 1 to 3 for a win, 0 for a loss
  float seconds = 0;  // on the play clock when the level ended
  int turns = 0;      // taps the game accepted
  LossCause loss = LossCause::None;
  std::optional<int> fullColoumn;  // the full column of a FullColumn loss, from 0 at the left
  /// A win's level's best time before it, if one was kept.
  std::optional<float> previousBest;
  /// A win faster than `previousBest` (a first win beats nothing).
  bool newBest = false;
};
