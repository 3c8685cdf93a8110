// The top row's red-line warning: when it starts and stops in play, and how
// its lines blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/beads/base_handler.h"
#include "game/explosion/explosion_controller.h"
#include "platform/scene/game_object.h"
#include "tests/support/named_case.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::BaseHandler;
using Pomelo::ColorType;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;
using testing_support::Turn;

float Alpha(const BaseHandler& tile) { return tile.redLineSprites.back()->color.a; }

bool Warns(const BaseHandler& tile) {
  return tile.IsRedLineAnimationRunning() && tile.redLines->activeSelf();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// ---- In play ----------------------------------------------------------------------------

struct WarningCase {
  const char* name;
  std::vector<std::string> board;  // rows 3 to 6: no bead beside one of its colour
  int burstColumn;                 // where the second yellow goes
  bool warnsAfterTheBurst;
};
using testing_support::PrintTo;

class Warning : public Turn, public ::testing::WithParamInterface<WarningCase> {};

// Four columns of four and a yellow on column 0: the rise leaves column 0 one
// below the top, and the top row warns. Then a yellow bursts a group of three
// yellows: the warning stops only when no column stands that high any more.
TEST_P(Warning, StartsAfterARiseThatLeavesAColumnOneBelowTheTopAndStopsWhenNoneIs) {
  const WarningCase& c = GetParam();
  Build(c.board);
  StartTrace();
  auto& tiles = rig->board().baseHandlers();
  Next(ColorType::YELLOW);
  Play(0);  // a yellow with no yellow beside it: a rise
  ASSERT_TRUE(rig->RunUntil([&] { return !rig->explosion().IsRowRising(); }));
  ASSERT_EQ(Counter(0), 6);
  for (int col = 0; col < 6; ++col) {
    EXPECT_TRUE(Warns(*tiles[col])) << "top tile " << col;
    EXPECT_FALSE(tiles[6 + col]->IsRedLineAnimationRunning()) << "second-row tile " << col;
  }
  EXPECT_EQ(Count(trace.str(), R"("event":"warning","on":true)"), 1);
  EXPECT_LT(trace.str().find(R"("event":"risen")"), trace.str().find(R"("event":"warning")"));

  rig->Frames(30);
  PaintRisenBeads("KPKPKP");  // nothing of the board's colours beside the bottom row
  Next(ColorType::YELLOW);
  Play(c.burstColumn);
  rig->Frames(60);
  ASSERT_GE(Count(trace.str(), R"("event":"explode","color":"YELLOW","size":3)"), 1);
  for (int col = 0; col < 6; ++col) {
    EXPECT_EQ(Warns(*tiles[col]), c.warnsAfterTheBurst) << "top tile " << col;
    EXPECT_EQ(tiles[col]->redLines->activeSelf(), c.warnsAfterTheBurst) << "top tile " << col;
  }
  EXPECT_EQ(Count(trace.str(), R"("event":"warning","on":false)"), c.warnsAfterTheBurst ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, Warning,
    ::testing::Values(
        // The yellow at (3, 1) sits beside column 0's yellow once the row has risen: the
        // second yellow on column 0 bursts two of column 0's beads, leaving it at five.
        WarningCase{"InTheHighColumn", {"RYRGRG", "BOBOBO", "RGRGRG", "BOBOBO"}, 0, false},
        // Two yellows in columns 4 and 5 and a third on column 5: column 0 stays at six.
        WarningCase{
            "ElsewhereWhileAColumnStaysHigh", {"RGRGYG", "BOBOBY", "RGRGRG", "BOBOBO"}, 5, true}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- The blinking -----------------------------------------------------------------------

// The lines of a tile's warning, frame by frame, from their start.
class Blink : public ::testing::Test {
 protected:
  GameRig rig{LaterLevel(TestLevel(7, 6, 6))};
  BaseHandler& tile = *rig.board().baseHandlers()[0];
  BaseHandler& twin = *rig.board().baseHandlers()[1];
};

TEST_F(Blink, FadesInFromInvisibleOverHalfASecondThenOutAndIn) {
  ASSERT_FALSE(tile.redLines->activeSelf()) << "hidden until the warning starts";
  tile.StartRedLineAnimation(rig.game().hud);
  ASSERT_TRUE(tile.redLines->activeSelf());
  // The first step runs at once: one step of 2 a second up from nothing.
  EXPECT_FLOAT_EQ(Alpha(tile), 2.0f / 60);
  std::vector<float> alpha = {Alpha(tile)};
  for (int frame = 0; frame < 130; ++frame) {
    rig.Frames(1);
    alpha.push_back(Alpha(tile));
    for (const auto* line : tile.redLineSprites) ASSERT_EQ(line->color.a, alpha.back());
  }
  auto first = [&](float value, std::size_t from) {
    for (std::size_t i = from; i < alpha.size(); ++i) {
      if (alpha[i] == value) return i;
    }
    return alpha.size();
  };
  const std::size_t full = first(1.0f, 0), gone = first(0.0f, full), back = first(1.0f, gone);
  // About half a second (30 frames) to full strength, as long to vanish and to come back: a
  // blink a player reads as one, steady in its pace.
  auto aboutHalfASecond = [](std::size_t frames) { return frames >= 24 && frames <= 36; };
  EXPECT_PRED1(aboutHalfASecond, full);
  EXPECT_PRED1(aboutHalfASecond, gone - full);
  EXPECT_PRED1(aboutHalfASecond, back - gone);
  for (std::size_t i = 1; i <= full; ++i) EXPECT_GT(alpha[i], alpha[i - 1]) << "frame " << i;
  for (std::size_t i = full + 1; i <= gone; ++i) EXPECT_LT(alpha[i], alpha[i - 1]) << "frame " << i;
}

TEST_F(Blink, AStartWhileItRunsKeepsThePhaseAndAStopHidesItUntilAFreshStart) {
  tile.StartRedLineAnimation(rig.game().hud);
  twin.StartRedLineAnimation(rig.game().hud);
  rig.Frames(12);
  tile.StartRedLineAnimation(rig.game().hud);  // nothing changes: it runs in step with its twin
  for (int frame = 0; frame < 40; ++frame) {
    rig.Frames(1);
    ASSERT_EQ(Alpha(tile), Alpha(twin)) << "frame " << frame;
  }
  ASSERT_GT(Alpha(tile), 0.0f);
  ASSERT_LT(Alpha(tile), 1.0f);

  tile.StopRedLineAnimation();  // in the middle of a fade
  EXPECT_FALSE(tile.IsRedLineAnimationRunning());
  EXPECT_FALSE(tile.redLines->activeSelf());
  tile.StopRedLineAnimation();  // stopping an idle warning still hides it
  EXPECT_FALSE(tile.redLines->activeSelf());
  rig.Frames(5);
  tile.StartRedLineAnimation(rig.game().hud);
  EXPECT_TRUE(tile.redLines->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(tile), 2.0f / 60) << "from invisible again";
}

}  // namespace
