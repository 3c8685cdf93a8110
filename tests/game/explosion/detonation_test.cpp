// The line-match path: a bead's straight line bursts, the beads above fall
// by the cells the line took, and the beads that fell are matched in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "game/beads/color_handler.h"
#include "game/explosion/explosion_controller.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/scene/game_object.h"
#include "tests/support/game_rig.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using Pomelo::ExplosionController;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;

// A 6 x 4 board with its four bottom rows full (rows 2 to 5), goals that no
// test meets, and the log and the trace kept for the test.
struct DetonationRig {
  // The streams stand before the rig because members are destroyed in reverse order: the engine,
  // which writes to both, goes while they still exist.
  std::stringstream trace;
  std::stringstream log;
  GameRig rig;

  explicit DetonationRig(const std::vector<std::string>& rows,
                         std::vector<Pomelo::Goal> goals = {{ColorType::RED, 500},
                                                            {ColorType::BLUE, 500},
                                                            {ColorType::GREEN, 500}})
      : rig(LaterLevel(Level(std::move(goals)))) {
    // The strings run top row first, so the first paints row 2 and the last row 5, and a letter's
    // place in its string is its column.
    PaintBoard(rig, rows);
    rig.Frames(60);  // the board settles
    // Both streams are attached only after the 60 frames, so the tests' counts and searches see
    // nothing from painting and settling.
    rig.engine->log().SetStream(&log);
    rig.engine->log().KeepOn();
    rig.engine->trace().OpenStream(trace);
  }
  // Static, since the constructor calls it to build the rig before any rig exists. The 16 beads
  // are four full rows of four.
  static Pomelo::Level Level(std::vector<Pomelo::Goal> goals) {
    Pomelo::Level level = TestLevel(6, 4, 16);
    level.levelData.goals = std::move(goals);
    level.levelData.yellowPercent = 10;
    return level;
  }
  // Searches by the row and column in each bead's own record and gives null for an empty cell.
  // Detonate dereferences the result, so its cell must hold a bead.
  ColorHandler* At(int row, int coloumn) {
    for (ColorHandler* b : rig.board().Beads()) {
      if (b->chipColor().rowIndex == row && b->chipColor().coloumnIndex == coloumn) return b;
    }
    return nullptr;
  }
  void Detonate(int row, int coloumn) { rig.explosion().StartDetoneColors(At(row, coloumn)); }
  // Runs at most 900 frames and returns false if the explosion has not completed by then.
  bool Settle() {
    return rig.RunUntil([&] { return rig.explosion().isExplosionCompleted; }, 900);
  }
  int Counter(int c) { return rig.settings.GetInt("Coloumn" + std::to_string(c)); }
  // Counts matching lines, not occurrences: a line holding the text twice adds one.
  int CountLines(const std::string& what) {
    int n = 0;
    std::string line;
    std::istringstream in(trace.str());
    while (std::getline(in, line)) n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST(Detonation, AHorizontalLineOfThreeBurstsAndEveryColumnAboveFallsOne) {
  DetonationRig t({"BGBG",  //
                   "GBGB",  //
                   "BGBG",  //
                   "RRRB"});
  // Taken before the burst, so the same bead can be followed from row 4 to row 5.
  ColorHandler* overFirst = t.At(4, 0);
  t.Detonate(5, 1);
  ASSERT_TRUE(t.Settle());
  EXPECT_EQ(t.At(5, 3)->colorType(), ColorType::BLUE);  // untouched
  EXPECT_EQ(overFirst->chipColor().rowIndex, 5);
  EXPECT_EQ(t.CountLines(R"("event":"detonate")"), 1);
  EXPECT_NE(t.trace.str().find(R"("event":"detonate","color":"RED","size":3,"cascade":0)"),
            std::string::npos)
      << t.trace.str();
  // Each of these columns held four beads and lost one to the line.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(t.Counter(c), 3) << "column " << c;
  EXPECT_EQ(t.Counter(3), 4);
}

TEST(Detonation, AVerticalLineOfThreeIsOneColumnEntryAndTheBeadAboveFallsThree) {
  DetonationRig t({"GBGB",  //
                   "RGBG",  //
                   "RBGB",  //
                   "RGBG"});
  ColorHandler* top = t.At(2, 0);
  // Starts from the middle red, so the line has to be found both above and below it.
  t.Detonate(4, 0);
  ASSERT_TRUE(t.Settle());
  EXPECT_EQ(top->chipColor().rowIndex, 5);
  // Four beads less the three reds leave the green, which fell from row 2 to row 5.
  EXPECT_EQ(t.Counter(0), 1);
  EXPECT_EQ(t.Counter(1), 4);
}

TEST(Detonation, AYellowLineClearsItsRowsAndColumns) {
  DetonationRig t({"GBGB",  //
                   "BGBG",  //
                   "GBGB",  //
                   "YYYB"});
  t.Detonate(5, 2);
  ASSERT_TRUE(t.Settle());
  // Row 5 and columns 0 to 2 go; column 3 keeps its three upper beads.
  EXPECT_EQ(t.rig.board().Beads().size(), 3u);
  // Of 16 beads, row 5 takes four and the rest of columns 0 to 2 takes nine, which leaves three.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(t.Counter(c), 0) << "column " << c;
  EXPECT_EQ(t.Counter(3), 3);
}

TEST(Detonation, ACascadeOfTwoMatchesKeepsTheColumnCountersTrue) {
  // The red column bursts; the green on it falls three cells, beside two greens.
  DetonationRig t({"GBGB",  //
                   "RGBG",  //
                   "RBGB",  //
                   "RGGB"});
  // The green of row 2 lands in row 5 beside the greens of columns 1 and 2, so a second line of
  // three bursts as cascade 1.
  t.Detonate(5, 0);
  ASSERT_TRUE(t.Settle());
  EXPECT_EQ(t.CountLines(R"("event":"detonate")"), 2) << t.trace.str();
  EXPECT_NE(t.trace.str().find(R"("event":"detonate","color":"GREEN","size":3,"cascade":1)"),
            std::string::npos);
  const std::vector<ColorHandler*> beads = t.rig.board().Beads();
  // Comparing with the beads really left catches a counter that misses either burst; here the
  // columns end with 0, 3, 3 and 4.
  for (int c = 0; c < 4; ++c) {
    const auto inColumn = std::count_if(beads.begin(), beads.end(), [c](const ColorHandler* b) {
      return b->chipColor().coloumnIndex == c;
    });
    EXPECT_EQ(t.Counter(c), inColumn) << "column " << c;
  }
}

TEST(Detonation, NoLineLogsTheEndAndChecksTheOutcomeOnALevelWithoutRowRise) {
  DetonationRig t({"BGBG",  //
                   "GBGB",  //
                   "BGBG",  //
                   "GBGB"});
  // Every goal met: the outcome check, when it runs, raises the win.
  auto* ui = &t.rig.goals();
  // With the goals and this flag set beforehand, isLevelCompleted shows whether the outcome check
  // ran.
  for (auto* goal : ui->goalImageHandlers) goal->isCompleted = true;
  ui->isInvisibleLevelCompleted = true;
  t.Detonate(5, 0);
  // No frame runs after Detonate, so the log line and the win must both come within that call.
  EXPECT_NE(t.log.str().find("Explosion Check Completed 2 \n"), std::string::npos);
  EXPECT_TRUE(ui->isLevelCompleted);
  EXPECT_EQ(t.CountLines(R"("event":"detonate")"), 0);
}

TEST(Detonation, ABeadWithNoOpenGoalSendsNoTrailAndChecksTheOutcome) {
  DetonationRig t({"BGBG",  //
                   "GBGB",  //
                   "BGBG",  //
                   "RRRB"},
                  {{ColorType::BLUE, 500}});
  auto* ui = &t.rig.goals();
  // Blue is the level's only goal, so the red line has none to count towards and closing this one
  // leaves no goal open.
  ui->goalImageHandlers.front()->isCompleted = true;
  ui->isInvisibleLevelCompleted = true;
  t.Detonate(5, 0);
  ASSERT_TRUE(t.Settle());
  EXPECT_EQ(t.CountLines(R"("event":"goal")"), 0);
  EXPECT_TRUE(ui->isLevelCompleted);
}

}  // namespace
