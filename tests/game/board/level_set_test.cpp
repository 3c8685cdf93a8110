#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

#include "content/level_loader.h"
#include "game/board/level.h"
#include "tests/game/board/play_model.h"

namespace Pomelo {
namespace {

using testing_model::PlayGreedy;
using testing_model::PlayModel;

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

TEST(LevelSetTest, TutorialTapsWinTheFirstLevel) {
  const LevelData& level = ShippedLevels().at(0).levelData;
  PlayModel model(level, /*isFirstLevel=*/true, 1);
  EXPECT_EQ(model.Preview()[0], ColorType::ORANGE);
  EXPECT_EQ(model.Preview()[1], ColorType::BLUE);
  // Only the scripted columns are accepted, in order.
  EXPECT_FALSE(model.CanTap(1));
  EXPECT_EQ(model.Tap(3), 5);  // the orange group of five
  EXPECT_EQ(model.outcome(), PlayModel::Outcome::Playing);
  EXPECT_FALSE(model.CanTap(3));
  EXPECT_EQ(model.Tap(1), 4);  // the blue group of four
  EXPECT_EQ(model.outcome(), PlayModel::Outcome::Won);
}

TEST(LevelSetTest, EveryLaterLevelCanBeWon) {
  const std::vector<Level>& levels = ShippedLevels();
  for (std::size_t i = 1; i < levels.size(); ++i) {
    // A player who looks only at the next bead still wins some games of every level.
    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      wins += PlayGreedy(levels[i].levelData, seed).outcome() == PlayModel::Outcome::Won;
    }
    EXPECT_GE(wins, 3) << "level " << i;
  }
}

}  // namespace
}  // namespace Pomelo
