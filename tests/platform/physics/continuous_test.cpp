// Continuous collision where it is needed: a bead in flight is swept, so it
// stops on what it meets instead of sinking into it for a frame; a bead at
// rest is not, since a sweep there finds nothing to stop and costs a
// time-of-impact search for every contact, every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/beads/bead_geometry.h"
#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;

constexpr Vector2 kBeadBox{Pomelo::kBeadBoxWidth, Pomelo::kBeadBoxHeight};
constexpr float kRestGap = 0.015f;  // Box2D's resting gap between two boxes' edges
const BodySettings kBead{.freezeX = true, .freezeRotation = true};

// A column of beads of the board's size at `scale` on a static tile whose top is at 0.
struct Column {
  PhysicsRig rig;
  Vector2 size;
  std::vector<Box> beads;  // bottom first

  Column(float scale, int height) : size(kBeadBox * scale) {
    MakeBox(rig.scene(), "tile", {0, -0.5f}, {.size = {size.x * 1.1f, 1}});
    for (int k = 0; k < height; ++k) Add(kRestGap + size.y / 2 + k * (size.y + kRestGap));
  }
  Box& Add(float y) {
    beads.push_back(MakeBox(rig.scene(), "bead", {0, y}, {.size = size, .friction = 0}, kBead));
    return beads.back();
  }
  float Top() const { return beads.back().position().y + size.y / 2; }
};

TEST(Continuous, ABeadDroppedAtFullSpeedIsSweptAndNeverSinksIntoTheBeadBelow) {
  struct Case {
    const char* what;
    float scale;
    int height;
    float drop;  // from the column's top to the dropped bead's bottom, world units
  };
  const Case cases[] = {
      {"small bead onto a tall column", 0.46f, 6, 6.0f},
      {"large bead onto a tall column", 0.58f, 6, 6.0f},
      {"onto a single bead", 0.46f, 1, 8.0f},
      {"short drop onto a pair", 0.58f, 2, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Column column(c.scale, c.height);
    column.rig.Frames(120);
    ASSERT_EQ(column.beads.back().body->velocity().y, 0.0f) << "not asleep";
    const Box below = column.beads.back();
    const Box bead = column.Add(column.Top() + c.drop + column.size.y / 2);
    bead.body->AddImpulse({0, -20});
    // One step a frame: every step's positions are seen.
    float smallest = 1e9f;
    bool sweptInFlight = true;
    for (int step = 0; step < 150; ++step) {
      column.rig.Frames(1);
      const float gap = bead.position().y - below.position().y - column.size.y;
      smallest = std::min(smallest, gap);
      if (gap > 0.1f) sweptInFlight &= bead.body->swept();
    }
    EXPECT_GE(smallest, 0.0f) << "the dropped bead sank into the bead below";
    EXPECT_TRUE(sweptInFlight);
    for (const Box& b : column.beads) EXPECT_FALSE(b.body->swept()) << "swept at rest";
    // Resting on it at Box2D's gap, give or take its slop.
    EXPECT_NEAR(bead.position().y - below.position().y - column.size.y, kRestGap, 0.005f);
    EXPECT_EQ(bead.body->velocity().y, 0.0f) << "not at rest";
  }
}

}  // namespace
