// The row rise: a turn that bursts nothing makes a new row below the board and
// slides it up one cell, and the columns above ride up on it, bead on bead,
// each in its own column.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/beads/base_handler.h"
#include "game/beads/bead_geometry.h"
#include "game/beads/color_handler.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/layers.h"
#include "tests/support/named_case.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using Pomelo::ExplosionController;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;
using testing_support::Turn;

platform::Vector2 BodyAt(const ColorHandler* bead) {
  return bead->GetComponent<platform::Rigidbody2D>()->position();
}

// World distance between neighbouring cells.
float Pitch(GameRig& rig) { return rig.board().CellPitch() * rig.board().containerScale(); }

platform::Vector2 CellCentre(GameRig& rig, int r, int c) {
  const int coloumn = rig.board().PlayedLevel().coloumn;
  return rig.board()
      .baseHandlers()[static_cast<std::size_t>(r * coloumn + c)]
      ->transform()
      .position()
      .xy();
}

// The board as the physics world holds it: the bead whose collider covers each
// cell's centre, as a letter, top row first.
std::vector<std::string> PhysicalRows(GameRig& rig) {
  const auto& level = rig.board().PlayedLevel();
  auto& physics = rig.engine->activeScene()->System<platform::PhysicsWorld>();
  const std::uint32_t chips = rig.engine->activeScene()->layers().GetMask({Pomelo::kChipLayer});
  std::vector<std::string> rows(static_cast<std::size_t>(level.row),
                                std::string(static_cast<std::size_t>(level.coloumn), '.'));
  for (int r = 0; r < level.row; ++r) {
    for (int c = 0; c < level.coloumn; ++c) {
      const platform::BoxCollider2D* hit = physics.OverlapPoint(CellCentre(rig, r, c), chips);
      const ColorHandler* bead = hit ? hit->GetComponent<ColorHandler>() : nullptr;
      if (bead) rows[r][c] = Pomelo::ColorTypeLetter(bead->colorType());
    }
  }
  return rows;
}

// Every active bead stands in the column of its record, within 1% of the pitch
// of its centre, and none sinks into the one below it deeper than a landing
// bead may for a moment.
::testing::AssertionResult InTheirColumnsAndApart(GameRig& rig) {
  const auto& level = rig.board().PlayedLevel();
  const float pitch = Pitch(rig);
  std::map<int, std::vector<const ColorHandler*>> columns;
  for (const ColorHandler* bead : rig.board().Beads()) {
    if (bead->gameObject().activeInHierarchy())
      columns[bead->chipColor().coloumnIndex].push_back(bead);
  }
  for (auto& [c, beads] : columns) {
    const float x = CellCentre(rig, level.row - 1, c).x;
    std::sort(beads.begin(), beads.end(), [](const ColorHandler* a, const ColorHandler* b) {
      return BodyAt(a).y < BodyAt(b).y;
    });
    for (std::size_t k = 0; k < beads.size(); ++k) {
      const platform::Vector2 at = BodyAt(beads[k]);
      if (std::abs(at.x - x) > 0.01f * pitch) {
        return ::testing::AssertionFailure()
               << beads[k]->gameObject().name() << " is " << at.x - x << " off its column";
      }
      if (k == 0) continue;
      const float height = beads[k]->GetComponent<platform::BoxCollider2D>()->worldSize().y;
      // Resting boxes stand 15 mm apart; Box2D lets them sink into each
      // other's skin by its slop (5 mm) and a little more as they land.
      const float gap = at.y - BodyAt(beads[k - 1]).y - height;
      if (gap < 0.005f) {
        return ::testing::AssertionFailure()
               << beads[k]->gameObject().name() << " stands " << gap
               << " m clear of the bead below it, which rests 0.015 m under it";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// ---- A turn that bursts nothing ---------------------------------------------------------

TEST_F(Turn, ATurnWithoutABurstRaisesOneBeadIntoEveryColumnAndEveryColumnOneCell) {
  Build({"RGBRGB"});
  StartTrace();
  std::map<const ColorHandler*, platform::Vector2> before;
  for (const ColorHandler* bead : rig->board().Beads()) before[bead] = BodyAt(bead);
  std::vector<int> counters;
  for (int c = 0; c < 6; ++c) counters.push_back(Counter(c));

  Next(ColorType::YELLOW);
  Play(0);  // yellow on red: nothing bursts
  ExplosionController& explosion = rig->explosion();
  ASSERT_TRUE(explosion.IsRowRising());
  std::vector<ColorHandler*> row;
  int frame = 0, allSlid = -1, ended = -1;
  for (; frame < 120 && ended < 0; ++frame) {
    rig->Frames(1);
    if (row.empty() && rig->board().RisingRow().size() == 6) {
      row = rig->board().RisingRow();
    }
    // A bead that has slid falls under physics again.
    if (allSlid < 0 && !row.empty() && std::all_of(row.begin(), row.end(), [](auto* b) {
          return b->template GetComponent<platform::Rigidbody2D>()->type() ==
                 platform::BodyType::Dynamic;
        })) {
      allSlid = frame;
    }
    if (!explosion.IsRowRising()) ended = frame;
  }
  ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(ended, allSlid + 1) << "the rise ends in the frame after the last slide";
  EXPECT_TRUE(rig->board().RisingRow().empty());
  rig->Frames(60);

  std::string letters;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    EXPECT_EQ(row[i]->gameObject().name(), "Color 7_" + std::to_string(i));
    EXPECT_EQ(row[i]->chipColor().rowIndex, 7);
    EXPECT_EQ(row[i]->chipColor().coloumnIndex, i);
    EXPECT_EQ(Counter(i), counters[i] + 1 + (i == 0 ? 1 : 0));  // column 0 had the tap too
    // The new bead rests in the bottom cell.
    EXPECT_NEAR(BodyAt(row[i]).y, CellCentre(*rig, 6, i).y, 0.01f * Pitch(*rig));
    letters += Pomelo::ColorTypeLetter(row[i]->colorType());
  }
  EXPECT_EQ(rig->board().Beads().size(), 6u + 1u + 6u);
  // Every bead that was on the board stands one cell higher, in its column.
  for (const auto& [bead, at] : before) {
    SCOPED_TRACE(bead->gameObject().name());
    EXPECT_NEAR(BodyAt(bead).y - at.y, Pitch(*rig), 0.01f * Pitch(*rig));
    EXPECT_NEAR(BodyAt(bead).x, at.x, 1e-4f);
  }
  EXPECT_EQ(rig->board().BoardRows()[4], "Y.....");
  EXPECT_EQ(rig->board().BoardRows()[5], "RGBRGB");
  EXPECT_EQ(rig->board().BoardRows()[6], letters);
  EXPECT_EQ(PhysicalRows(*rig), rig->board().BoardRows());
  EXPECT_EQ(Count(trace.str(), R"("event":"rise","row":")" + letters + '"'), 1);
  EXPECT_EQ(Count(trace.str(), R"("event":"risen")"), 1);
  EXPECT_EQ(Count(trace.str(), R"("event":"warning")"), 0) << "no column stands that high";
}

TEST_F(Turn, ASecondCheckWithoutABurstDuringARiseRaisesNoSecondRow) {
  Build({"RGBRGB"});
  StartTrace();
  Next(ColorType::YELLOW);
  Play(0);
  ExplosionController& explosion = rig->explosion();
  ASSERT_TRUE(explosion.IsRowRising());
  // A tapped bead reaches its check nine frames after its tap at the soonest,
  // later than a rise ends; the second turn's check is started here as a
  // landed bead's drop starts it.
  explosion.StartExplosionCheck(*rig->board().Beads()[2]);
  ASSERT_TRUE(rig->RunUntil([&] { return !explosion.IsRowRising(); }, 120));
  rig->Frames(30);
  EXPECT_EQ(rig->board().Beads().size(), 6u + 1u + 6u);
  EXPECT_EQ(Count(trace.str(), R"("event":"rise")"), 1);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Counter(c), c == 0 ? 3 : 2) << "column " << c;

  // Once the rise is over, the next check without a burst raises the next row.
  explosion.StartExplosionCheck(*rig->board().Beads()[2]);
  ASSERT_TRUE(rig->RunUntil([&] { return !explosion.IsRowRising(); }, 120));
  EXPECT_EQ(rig->board().Beads().size(), 6u + 1u + 6u + 6u);
  EXPECT_EQ(Count(trace.str(), R"("event":"rise")"), 2);
}

TEST_F(Turn, ATapDuringARiseIsTakenAndItsBeadLandsOnItsColumnsTopBead) {
  Build({"RGBRGB"});
  StartTrace();
  Next(ColorType::YELLOW);
  Play(0);
  ASSERT_TRUE(rig->explosion().IsRowRising());
  const ColorHandler* top = rig->board().Beads()[3];  // the red of column 3
  Next(ColorType::PURPLE, ColorType::ORANGE);
  rig->TapColumn(3);
  rig->Frames(1);
  ASSERT_TRUE(input().IsInputLocked());
  ASSERT_TRUE(rig->explosion().IsRowRising()) << "tapped while the row rises";
  ColorHandler* tapped = nullptr;
  for (ColorHandler* bead : rig->board().Beads()) {
    if (bead->gameObject().name() == "Color 5_3") tapped = bead;
  }
  ASSERT_NE(tapped, nullptr);
  ASSERT_TRUE(rig->RunUntil([&] { return !input().IsInputLocked(); }, 120))
      << "the landing probe found its column's top bead well before giving up";
  rig->Frames(60);
  EXPECT_NE(trace.str().find(R"("event":"landed","name":"Color 5_3")"), std::string::npos);
  EXPECT_NEAR(BodyAt(tapped).y - BodyAt(top).y, Pitch(*rig), 0.01f * Pitch(*rig));
  // Its own turn burst nothing either, and raised the next row.
  EXPECT_EQ(rig->board().BoardRows()[3], "Y..P..");
  EXPECT_EQ(rig->board().BoardRows()[4], "RGBRGB");
  EXPECT_EQ(RisenBeads().size(), 12u);
  EXPECT_TRUE(InTheirColumnsAndApart(*rig));
  EXPECT_EQ(PhysicalRows(*rig), rig->board().BoardRows());
}

// ---- The new row's colours --------------------------------------------------------------

struct RerollCase {
  const char* name;
  int red, green, blue;
  std::string row;
};
using testing_support::PrintTo;

class RisingRowColours : public ::testing::TestWithParam<RerollCase> {};

// Levels whose every roll is RED: the forced change at the third repeat cannot
// come from a roll, and the row still comes up.
TEST_P(RisingRowColours, NeverStickWhenEveryRollIsTheSameColour) {
  const RerollCase& c = GetParam();
  Pomelo::Level level = TestLevel(7, 6, 6);
  level.levelData.redPercent = c.red;
  level.levelData.greenPercent = c.green;
  level.levelData.bluePercent = c.blue;
  std::stringstream trace;  // before the rig, which flushes it when it goes
  GameRig rig(LaterLevel(level));
  PaintBoard(rig, {"GBGBGB"});
  rig.Frames(60);
  rig.engine->trace().OpenStream(trace);
  rig.board().SetBlockColorValue({Pomelo::ToInt(ColorType::YELLOW), Pomelo::ToInt(ColorType::RED)});
  rig.TapColumn(0);
  rig.Frames(1);
  ASSERT_TRUE(rig.RunUntil(
      [&] { return trace.str().find(R"("event":"risen")") != std::string::npos; }, 300));
  EXPECT_EQ(Count(trace.str(), R"("event":"rise","row":")" + c.row + '"'), 1) << trace.str();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RisingRowColours,
    ::testing::Values(
        // Every roll is RED (its chance alone fills the hundred), though GREEN and BLUE have
        // chances: after a hundred REDs the third bead takes GREEN, the first of them.
        RerollCase{"OtherColoursToFallBackOn", 100, 100, 100, "RRGRRR"},
        // Nothing to fall back on: the rolls stay.
        RerollCase{"OneColourOnly", 100, 0, 0, "RRRRRR"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Up to a full board -----------------------------------------------------------------

struct FillCase {
  const char* name;
  int row, coloumn;
};

class RisesToAFullBoard : public ::testing::TestWithParam<FillCase> {};

// Rises one after another, started directly (a lost level stops the turns long
// before), from one row until every column reaches the top row: at every frame
// each bead stays in its column and out of the bead below, and after each rise
// the physics world's cells are the trace's.
TEST_P(RisesToAFullBoard, KeepEveryBeadInItsColumnAndItsCell) {
  const FillCase& c = GetParam();
  Pomelo::Level level = TestLevel(c.row, c.coloumn, c.coloumn);
  level.levelData.goals = {{ColorType::RED, 5000}};
  GameRig rig(LaterLevel(level));
  rig.Frames(60);
  ExplosionController& explosion = rig.explosion();
  for (int rises = 1; rises < c.row; ++rises) {
    SCOPED_TRACE("rise " + std::to_string(rises));
    const platform::SequenceHandle rise = explosion.StartSequence(explosion.ScrollUpRow());
    for (int frame = 0; explosion.IsRunning(rise); ++frame) {
      ASSERT_LT(frame, 120) << "the rise never ends";
      rig.Frames(1);
      ASSERT_TRUE(InTheirColumnsAndApart(rig)) << "frame " << frame;
    }
    rig.Frames(60);
    ASSERT_TRUE(InTheirColumnsAndApart(rig));
    const std::vector<std::string> rows = rig.board().BoardRows();
    ASSERT_EQ(PhysicalRows(rig), rows);
    for (int r = 0; r < c.row; ++r) {
      const bool filled = r >= c.row - 1 - rises;
      ASSERT_EQ(rows[r].find('.') == std::string::npos, filled) << "row " << r << ": " << rows[r];
      if (!filled) {
        ASSERT_EQ(rows[r], std::string(c.coloumn, '.')) << "row " << r;
      }
    }
  }
  EXPECT_EQ(rig.board().Beads().size(), static_cast<std::size_t>(c.row * c.coloumn));
}

// The board sizes at both ends of the containers' scales, and the usual one.
INSTANTIATE_TEST_SUITE_P(Boards, RisesToAFullBoard,
                         ::testing::Values(FillCase{"SixBySix", 6, 6}, FillCase{"SevenBySix", 7, 6},
                                           FillCase{"NineBySix", 9, 6}, FillCase{"SixByTwo", 6, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
