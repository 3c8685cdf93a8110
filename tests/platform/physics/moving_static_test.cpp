// Game code raises a row of static tiles by setting their transforms a little
// each frame; the beads resting on a tile must ride up with it like cargo on
// a lift, in order, never sinking into the tile or into one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;

constexpr float kPitch = 0.8f;
constexpr Vector2 kBead{0.75f, 0.784f};
constexpr float kRestGap = 0.015f;
constexpr int kColumn = 6;

struct Lift {
  PhysicsRig rig;
  Box tile, neighbourTile;
  std::vector<Box> column, neighbours;

  Lift() {
    auto& s = rig.scene();
    tile = MakeBox(s, "tile", {0, 0}, {.size = {kPitch, kPitch}});
    neighbourTile = MakeBox(s, "neighbour tile", {kPitch, 0}, {.size = {kPitch, kPitch}});
    const BodySettings bead{.freezeX = true, .freezeRotation = true};
    for (int k = 0; k < kColumn; ++k) {
      const float y = RestY(0, k);
      column.push_back(MakeBox(s, "bead", {0, y}, {.size = kBead, .friction = 0}, bead));
      neighbours.push_back(
          MakeBox(s, "neighbour", {kPitch, y}, {.size = kBead, .friction = 0}, bead));
    }
  }
  static float RestY(float tileY, int k) {
    return tileY + kPitch / 2 + kRestGap + kBead.y / 2 + k * (kBead.y + kRestGap);
  }
  // Every bead above the tile and the one below it, give or take 5 mm of
  // Box2D's own slop.
  ::testing::AssertionResult InOrder() {
    float floor = tile.position().y + kPitch / 2;
    for (int k = 0; k < kColumn; ++k) {
      const float bottom = column[k].position().y - kBead.y / 2;
      if (bottom - floor < kRestGap - 0.005f) {
        return ::testing::AssertionFailure()
               << "bead " << k << " sinks " << floor - bottom << " into what is below";
      }
      floor = bottom + kBead.y;
    }
    return ::testing::AssertionSuccess();
  }
};

TEST(MovingStatic, AColumnRidesATileMovedByItsTransformAndSettlesInOrder) {
  struct Case {
    const char* what;
    int settleFrames;  // before the move; long enough and the column sleeps
    float move;
  };
  const Case cases[] = {
      {"up, sleeping column", 150, kPitch},
      {"up, column still settling", 3, kPitch},
      {"down, sleeping column", 150, -kPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lift lift;
    lift.rig.Frames(c.settleFrames);
    if (c.settleFrames > 100) {
      ASSERT_EQ(lift.column.back().body->velocity().y, 0.0f) << "not asleep";
    }

    constexpr int kMoveFrames = 7;
    float tileY = 0;
    for (int f = 0; f < kMoveFrames; ++f) {
      tileY += c.move / kMoveFrames;
      lift.tile.object->transform().SetLocalPosition({0, tileY, 0});
      lift.rig.Frames(1);
      ASSERT_TRUE(lift.InOrder()) << "moving, frame " << f;
      // Riding, not lagging behind and catching up later.
      EXPECT_NEAR(lift.column[0].position().y, Lift::RestY(tileY, 0), 0.005f)
          << "moving, frame " << f;
    }
    for (int f = 0; f < 120; ++f) {
      lift.rig.Frames(1);
      ASSERT_TRUE(lift.InOrder()) << "settling, frame " << f;
    }
    // The twin column on the tile that stayed put is where this one should
    // be, one move lower; stacked boxes rest anywhere within Box2D's slop,
    // so allow half of it.
    for (int k = 0; k < kColumn; ++k) {
      EXPECT_NEAR(lift.column[k].position().y - lift.neighbours[k].position().y, c.move, 0.0025f)
          << "bead " << k;
      EXPECT_EQ(lift.column[k].position().x, 0.0f) << "bead " << k;
    }
    EXPECT_NEAR(lift.column[0].position().y, Lift::RestY(c.move, 0), 0.002f);
    EXPECT_EQ(lift.column.back().body->velocity().y, 0.0f) << "not asleep again";
  }
}

// A row rising from below: a static box made under the column's floor (its
// top where the floor's is, or lower) and slid up by its transform runs into
// the column from below, which must ride on it from the first frame it is
// reached, never sinking into it, and be left one move higher.
TEST(MovingStatic, AStaticBoxSlidUpIntoAColumnFromBelowPushesItCleanly) {
  struct Case {
    const char* what;
    int settleFrames;
    float startBelow;  // the riser's top under the floor's top
  };
  const Case cases[] = {
      {"made flush with the floor, sleeping column", 150, 0},
      {"made flush with the floor, column still settling", 3, 0},
      {"made lower, reaching the column mid-move", 150, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lift lift;
    lift.rig.Frames(c.settleFrames);
    const float startY = kPitch / 2 - kBead.y / 2 - c.startBelow;
    Box riser = MakeBox(lift.rig.scene(), "riser", {0, startY}, {.size = kBead, .friction = 0},
                        BodySettings{.type = platform::BodyType::Static, .freezeX = true});
    lift.rig.Frames(1);

    constexpr int kMoveFrames = 7;
    const float rise = kPitch + c.startBelow;
    for (int f = 1; f <= kMoveFrames; ++f) {
      const float y = startY + rise * static_cast<float>(f) / kMoveFrames;
      riser.object->transform().SetLocalPosition({0, y, 0});
      lift.rig.Frames(1);
      const float floor = std::max(y + kBead.y / 2, kPitch / 2);
      const float bottom = lift.column[0].position().y - kBead.y / 2;
      ASSERT_GT(bottom - floor, kRestGap - 0.005f) << "sinks into the riser, frame " << f;
      ASSERT_LT(bottom - floor, kRestGap + 0.005f) << "left behind, frame " << f;
      for (int k = 1; k < kColumn; ++k) {
        const float gap = (lift.column[k].position().y - kBead.y / 2) -
                          (lift.column[k - 1].position().y + kBead.y / 2);
        ASSERT_GT(gap, kRestGap - 0.005f) << "bead " << k << " sinks, frame " << f;
      }
    }
    lift.rig.Frames(120);
    for (int k = 0; k < kColumn; ++k) {
      EXPECT_NEAR(lift.column[k].position().y, Lift::RestY(0, k) + kBead.y + kRestGap, 0.004f)
          << "bead " << k;
      EXPECT_EQ(lift.column[k].position().x, 0.0f) << "bead " << k;
    }
  }
}

TEST(MovingStatic, AStaticBodySlidIntoASleepingBoxWakesItAndPushesItAside) {
  PhysicsRig rig;
  auto& s = rig.scene();
  MakeBox(s, "floor", {0, -0.5f}, {.size = {20, 1}});
  Box box = MakeBox(s, "box", {0, 0.515f}, {.friction = 0}, BodySettings{});
  Box wall = MakeBox(s, "wall", {-2, 0.515f}, {});
  rig.Frames(90);
  ASSERT_EQ(box.body->velocity().x, 0.0f) << "not asleep";
  for (int f = 1; f <= 8; ++f) {
    wall.object->transform().SetLocalPosition({-2 + 0.2f * f, 0.515f, 0});
    rig.Frames(1);
  }
  rig.Frames(30);
  // Edges apart by Box2D's resting gap, less its slop.
  EXPECT_GT(box.position().x - wall.position().x, 1.0f + 0.015f - 0.005f);
}

}  // namespace
