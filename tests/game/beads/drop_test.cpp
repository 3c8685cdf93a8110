// The bead's motions against the frame: when a landed bead probes its
// neighbours, and how long a fall by cells may watch a bead that never rests.
#include <gtest/gtest.h>

#include <sstream>

#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/named_case.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;

TEST(Drop, ProbesItsNeighboursOneFrameAndATenthOfASecondAfterItLands) {
  std::stringstream trace;  // before the rig, which flushes it when it goes
  GameRig rig(LaterLevel(TestLevel(7, 6, 6)));
  PaintBoard(rig, {"RGBRGB"});
  rig.Frames(60);
  rig.engine->trace().OpenStream(trace);
  rig.board().SetBlockColorValue({Pomelo::ToInt(ColorType::YELLOW), Pomelo::ToInt(ColorType::RED)});
  rig.TapColumn(2);
  rig.Frames(1);
  ColorHandler* bead = rig.board().Beads().back();
  int landedAt = -1, scannedAt = -1;
  for (int frame = 0; frame < 300 && scannedAt < 0; ++frame) {
    rig.Frames(1);
    if (landedAt < 0 && trace.str().find(R"("event":"landed")") != std::string::npos) {
      landedAt = frame;
    }
    if (bead->isInitialDropCompleted) scannedAt = frame;
  }
  ASSERT_GE(landedAt, 0);
  // The landing probe succeeds in frame L; the frame wait resumes in L + 1,
  // where the 0.1 s wait begins and resumes six frames of 1/60 s later.
  EXPECT_EQ(scannedAt - landedAt, 7);
}

// A bead that keeps falling (nothing under its column) never reads a vertical
// velocity of 0; the fall by cells reports its end 3 s after its 0.2 s wait.
// A bead the board did not make has no board and no turn: moving it is a scene built wrong,
// and says who hands them in rather than doing nothing.
TEST(DropDeathTest, ABeadWithoutItsBoardStopsTheBuildNamingWhoHandsItIn) {
  GameRig rig(LaterLevel(TestLevel(7, 6, 0)));
  auto& stray = rig.engine->activeScene()->CreateObject("Stray")->AddComponent<ColorHandler>();
  EXPECT_DEATH(stray.ScrollUp(),
               "GameController hands it its board, turn, preview and theme with Join");
}

TEST(Drop, AFallByCellsThatNeverRestsEndsAfterItsTimeOut) {
  GameRig rig(LaterLevel(TestLevel(7, 6, 6)));
  rig.Frames(60);
  auto* plinth = rig.board().baseLowHandlers()[3]->GetComponent<platform::BoxCollider2D>();
  ColorHandler* bead = rig.board().Beads()[3];
  plinth->SetEnabled(false);
  const platform::SequenceHandle fall = bead->DropColor(1);
  int frames = 0;
  while (bead->IsRunning(fall) && frames < 600) {
    rig.Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 12 + 180 - 2);  // 0.2 s, then the 3 s watch
  EXPECT_LT(frames, 12 + 180 + 4);
  EXPECT_EQ(bead->chipColor().rowIndex, 7);
}

using testing_support::Turn;

TEST_F(Turn, AnEmptyColumnBooksTheBottomCellAndTheBeadRestsOnTheLowTile) {
  Build({"RGBRG"});  // cells 37..41: column 0 of row 6 stays empty
  Next(ColorType::YELLOW);
  Play(0);
  EXPECT_EQ(dropped->gameObject().name(), "Color 6_0");
  EXPECT_EQ(dropped->chipColor().rowIndex, 6);
  EXPECT_EQ(dropped->chipColor().coloumnIndex, 0);
  rig->Frames(60);
  // Nothing burst, so a row rose under it.
  EXPECT_EQ(rig->board().BoardRows()[5], "YRGBRG");
  EXPECT_EQ(rig->board().BoardRows()[6], RisenBeads());
}

TEST_F(Turn, ABeadLandsOnItsOwnColumnsTopBeadNotOnItsNeighbours) {
  Build({"RG", "GBRGBR", "BRGBRG"});  // column 3 is two high, column 4 three high
  Next(ColorType::YELLOW);
  Play(3);
  rig->Frames(60);
  EXPECT_EQ(dropped->gameObject().name(), "Color 4_3");
  // A row rose under the board since: everything stands one higher.
  EXPECT_EQ(rig->board().BoardRows()[3], "...YRG");
  EXPECT_EQ(rig->board().BoardRows()[4], "GBRGBR");
  EXPECT_EQ(rig->board().BoardRows()[6], RisenBeads());
}

TEST_F(Turn, AColumnWhoseTopRecordIsRowZeroBooksItsOwnTopCell) {
  Build({"RGBRGB"});
  // Records drift upward in play; here column 4's record is moved up to name row 0.
  const Pomelo::ColorHandler& top = *rig->board().Beads()[4];
  rig->board().Lower(top.id(), -top.chipColor().rowIndex);
  Next(ColorType::YELLOW);
  Play(4);
  EXPECT_EQ(dropped->gameObject().name(), "Color 0_4");
  EXPECT_EQ(dropped->chipColor().coloumnIndex, 4);
  EXPECT_FALSE(input().IsInputLocked());
}

struct LockCase {
  const char* name;
  std::vector<std::string> board;
  int column;
  ColorType bead;
  int framesAfterTheCheck;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class InputLock : public Turn, public ::testing::WithParamInterface<LockCase> {};

TEST_P(InputLock, IsReleasedAfterTheFirstExplodingGroupsWait) {
  const LockCase& c = GetParam();
  Build(c.board);
  Next(c.bead);
  rig->TapColumn(c.column);
  rig->Frames(1);
  ColorHandler* bead = rig->board().Beads().back();
  ASSERT_TRUE(rig->RunUntil([&] { return bead->isInitialDropCompleted; }, 300));
  int frames = 0;
  while (input().IsInputLocked() && frames < 100) {
    rig->Frames(1);
    ++frames;
    if (!input().IsInputLocked()) {
      // Released while the landed bead, part of the group, is still on the board.
      EXPECT_TRUE(bead->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(frames, c.framesAfterTheCheck);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, InputLock,
    ::testing::Values(LockCase{"NothingExplodes", {"RGBRGB"}, 0, ColorType::YELLOW, 1},
                      // Three reds in row 6 plus the dropped red: a group of four, 0.28 s.
                      LockCase{"GroupOfFour", {"RRRGBG"}, 0, ColorType::RED, 17}),
    [](const auto& test) { return std::string(test.param.name); });

// Continuous collision is for beads in flight: the one that falls into the gap a
// burst group leaves is swept while it falls, and no bead at rest is.
TEST_F(Turn, ABeadFallingIntoABurstGroupsGapIsSweptAndNoBeadAtRestIs) {
  // Column 4 three high: its green top stands on a red that bursts with the
  // red on column 3 and the red dropped onto that.
  Build({"GB", "BGBRRB", "GBGBGB"});
  const auto swept = [](const ColorHandler* bead) {
    const auto* body = bead->GetComponent<platform::Rigidbody2D>();
    return bead->gameObject().activeInHierarchy() && body && body->swept();
  };
  const auto sweptBeads = [&] {
    int n = 0;
    for (const ColorHandler* bead : rig->board().Beads()) n += swept(bead);
    return n;
  };
  EXPECT_EQ(sweptBeads(), 0);
  ColorHandler* green = rig->board().Beads()[0];
  ASSERT_EQ(green->chipColor().coloumnIndex, 4);
  const float startY = green->transform().position().y;

  Next(ColorType::RED);
  rig->TapColumn(3);
  int sweptFrames = 0;
  for (int frame = 0; frame < 240; ++frame) {
    rig->Frames(1);
    sweptFrames += swept(green);
  }
  const float pitch =
      rig->board().CellPitch() * rig->board().pieces().colorContainer->transform().lossyScale().y;
  EXPECT_NEAR(startY - green->transform().position().y, pitch, 0.01f) << "did not fall a cell";
  EXPECT_GE(sweptFrames, 3) << "fell unswept";
  EXPECT_EQ(sweptBeads(), 0) << "swept at rest";
}

TEST_F(Turn, ABeadThatNeverMeetsTheLandingTestReleasesTheLockAfterThreeSeconds) {
  Build({"RGBRGB"});
  // Nothing left under column 2 to land on: neither its bead nor its low tile.
  rig->board().Beads()[2]->gameObject().SetActive(false);
  rig->board().baseLowHandlers()[2]->GetComponent<platform::BoxCollider2D>()->SetEnabled(false);
  Next(ColorType::YELLOW);
  rig->TapColumn(2);
  rig->Frames(1);
  int frames = 0;
  while (input().IsInputLocked() && frames < 600) {
    rig->Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 180);  // not before the 3 s are up
  EXPECT_LT(frames, 200);  // and soon after: 0.1 s more, then the check
}

}  // namespace
