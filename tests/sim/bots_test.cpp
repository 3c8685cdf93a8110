#include "sim/bots.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using Pomelo::ColorType;

View Board(std::vector<std::string> rows, ColorType next, ColorType after,
           std::vector<View::Goal> goals = {}) {
  View v;
  v.rows = std::move(rows);
  v.preview = {next, after};
  v.goals = std::move(goals);
  return v;
}

TEST(BotsTest, GreedyTakesTheLargestGroupThenOpenGoalsThenTheLowerCell) {
  struct Case {
    const char* name;
    View view;
    int column;
  } cases[] = {
      // On top of column 0 a red makes three; the lower cells beside one red make two, and
      // column 1 is full.
      {"largest group", Board({".G..", "RG..", "RG..", "GBRB"}, ColorType::RED, ColorType::RED), 0},
      // A blue joins nothing anywhere; the cell beside the open goal's greens wins.
      {"open goals",
       Board({"....", "....", "....", "R..G"}, ColorType::BLUE, ColorType::BLUE,
             {{ColorType::GREEN, 5}, {ColorType::RED, 0}}),
       2},
      // Nothing joins and no goal is open: the lowest cell, then the leftmost.
      {"lower cell", Board({"...", "...", "R.G"}, ColorType::BLUE, ColorType::BLUE), 1},
      // The full column 0 takes no bead, however well it would join.
      {"full column", Board({"R..", "R..", "R.G"}, ColorType::RED, ColorType::RED), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseGreedy(c.view), c.column) << c.name;
  }
}

TEST(BotsTest, LookaheadKeepsOutOfALoss) {
  // Columns 0 to 2 stand one below the top: a pink there fills its column, and a turn that
  // bursts nothing with a column full loses. Only the empty column 3 is safe.
  const View risky = Board({"....", "RGB.", "GBR.", "BRG."}, ColorType::PINK, ColorType::PINK);
  EXPECT_EQ(ChooseLookahead(risky), 3);
}

TEST(BotsTest, EveryBotPicksOnlyColumnsWithRoomAndNoneOnAFullBoard) {
  const View oneOpen = Board({"RG.", "GRB", "BGR"}, ColorType::BLUE, ColorType::RED);
  const View full = Board({"RGB", "GRB", "BGR"}, ColorType::BLUE, ColorType::RED);
  for (const BotKind bot : {BotKind::Random, BotKind::Greedy, BotKind::Lookahead}) {
    for (std::uint64_t roll = 0; roll < 5; ++roll) {
      EXPECT_EQ(Choose(bot, oneOpen, roll), 2) << BotName(bot);
      EXPECT_EQ(Choose(bot, full, roll), std::nullopt) << BotName(bot);
    }
  }
}

}  // namespace
}  // namespace sim
