#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/base/color_type.h"

namespace Pomelo {

// The board sizes the layout is built for; the level loader refuses the rest.
// Fewer rows get board scales past the ~0.61 at which a landing bead's ray misses the bead below.
inline constexpr int kMinRow = 6;
// More rows push the drop arrows under the goal panel on a 9:16 screen.
inline constexpr int kMaxRow = 9;
// One column leaves the board without its right-hand corner tiles.
inline constexpr int kMinColoumn = 2;
// More columns scale the board on a 19.5:9 phone below the 0.40 the bead's collider is sized for.
inline constexpr int kMaxColoumn = 6;

// One colour to collect: `count` exploded beads of `colorType` (any colour for COLORFUL).
struct Goal {
  ColorType colorType = ColorType::RED;
  std::int32_t count = 0;
};

// The designer's mark on a level's place in the curve: a hard level, or the rest after one.
// The game never reads it; the simulator's reports judge the curve by it.
enum class DesignNote { None, Hard, Rest };

// A level as the level files describe it. Field names and order are the asset format's;
// `coloumn` keeps the format's spelling so files and code read alike.
struct LevelData {
  std::int32_t row = 0;      // cells per column
  std::int32_t coloumn = 0;  // columns
  // Beads placed at generation: they fill the last `initialColorCount` cells by cell number.
  std::int32_t initialColorCount = 0;
  std::vector<Goal> goals;          // in display order
  float secondThreeStar = 0;        // seconds played for three stars, at most
  float secondTwoStar = 0;          // seconds played for two stars, at most
  std::int32_t maxRandomValue = 0;  // carried by the asset format, read by nothing
  bool hasRowUp = false;
  // Chances in percent of each bead colour in the colour roll, read in ColorType order.
  std::int32_t redPercent = 0;
  std::int32_t greenPercent = 0;
  std::int32_t bluePercent = 0;
  std::int32_t orangePercent = 0;
  std::int32_t purplePercent = 0;
  std::int32_t pinkPercent = 0;
  std::int32_t yellowPercent = 0;
  // Chance in percent that a preview colour is the colour most common on the board.
  std::int32_t mostCommonColorPercent = 0;
  DesignNote designNote = DesignNote::None;  // optional in the files
};

// A level asset: the editor's wrapper around its data.
struct Level {
  LevelData levelData;
};

/// The seven bead colours' chances in ColorType order, RED first.
std::array<std::int32_t, kBeadColorCount> ColorPercents(const LevelData& levelData);

}  // namespace Pomelo
