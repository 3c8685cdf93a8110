// The bead's motions against the frame: when a landed bead probes its
// neighbours, and how long a fall by cells may watch a bead that never rests.
#include <gtest/gtest.h>

#include <sstream>

#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "platform/physics/box_collider2d.h"
#include "tests/support/game_rig.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;

TEST(Drop, ProbesItsNeighboursOneFrameAndATenthOfASecondAfterItLands) {
  GameRig rig(LaterLevel(TestLevel(7, 6, 6)));
  PaintBoard(rig, {"RGBRGB"});
  rig.Frames(60);
  std::stringstream trace;
  rig.engine->trace().OpenStream(trace);
  rig.board().SetBlockColorValue({Pomelo::ToInt(ColorType::YELLOW), Pomelo::ToInt(ColorType::RED)});
  rig.TapColumn(2);
  rig.Frames(1);
  ColorHandler* bead = rig.board().colorHandlers.back();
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
TEST(Drop, AFallByCellsThatNeverRestsEndsAfterItsTimeOut) {
  GameRig rig(LaterLevel(TestLevel(7, 6, 6)));
  rig.Frames(60);
  auto* plinth = rig.board().baseLowHandlers[3]->GetComponent<platform::BoxCollider2D>();
  ColorHandler* bead = rig.board().colorHandlers[3];
  plinth->SetEnabled(false);
  bead->DropColor(1);
  int frames = 0;
  while (!bead->isDropCompleted && frames < 600) {
    rig.Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 12 + 180 - 2);  // 0.2 s, then the 3 s watch
  EXPECT_LT(frames, 12 + 180 + 4);
  EXPECT_EQ(bead->chipColor.rowIndex, 7);
}

}  // namespace
