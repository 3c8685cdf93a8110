#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

#include "content/level_loader.h"
#include "game/base/level.h"

namespace Pomelo {
namespace {

const std::filesystem::path kShippedLevels = std::filesystem::path(POMELO_ASSETS_DIR) / "levels";

const std::vector<Level>& ShippedLevels() {
  static const content::LevelsResult result = content::LoadLevels(kShippedLevels);
  EXPECT_TRUE(result.ok()) << result.error;
  return result.levels;
}

TEST(LevelSetTest, EveryShippedLevelFitsTheBoard) {
  const std::vector<Level>& levels = ShippedLevels();
  ASSERT_GE(levels.size(), 21u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i].levelData;
    SCOPED_TRACE("level " + std::to_string(i));
    // The bead colliders are sized for the container scales of 6 to 8 rows and 6 columns.
    EXPECT_GE(level.row, 6);
    EXPECT_LE(level.row, 8);
    EXPECT_LE(level.coloumn, 6);
    // Two empty rows at the start: the first turn without an explosion cannot lose.
    EXPECT_LE(level.initialColorCount, (level.row - 2) * level.coloumn);
    const auto percents = ColorPercents(level);
    EXPECT_EQ(std::accumulate(percents.begin(), percents.end(), 0), 100);
    for (const Goal& goal : level.goals) {
      EXPECT_GT(goal.count, 0);
      if (goal.colorType != ColorType::COLORFUL) {
        EXPECT_GT(percents[ToInt(goal.colorType)], 0) << ColorTypeName(goal.colorType);
      }
    }
    EXPECT_GT(level.secondThreeStar, 0);
    EXPECT_LT(level.secondThreeStar, level.secondTwoStar);
  }
}

}  // namespace
}  // namespace Pomelo
