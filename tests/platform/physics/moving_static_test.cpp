// Game code raises a row of static tiles by setting their transforms a little
// each frame; the beads resting on a tile must ride up with it like cargo on
// a lift, in order, never sinking into the tile or into one another.
#include <gtest/gtest.h>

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
