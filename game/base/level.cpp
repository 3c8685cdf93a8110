/*
 * Lines up the level's separate chance fields so that a colour's value indexes its own chance.
 */
#include "game/base/level.h"

namespace Pomelo {

std::array<std::int32_t, kBeadColorCount> ColorPercents(const LevelData& levelData) {
  return {levelData.redPercent,    levelData.greenPercent,  levelData.bluePercent,
          levelData.orangePercent, levelData.purplePercent, levelData.pinkPercent,
          levelData.yellowPercent};
}

}  // namespace Pomelo
