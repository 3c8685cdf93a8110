// A bead is dropped by an impulse of 20 downward; it must land, stop dead and
// go to sleep, never bouncing, whatever its size and whatever it lands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;

// Box2D's resting gap between two boxes' edges (a 0.01 skin on each, less
// its 0.005 slop).
constexpr float kRestGap = 0.015f;
// Box2D lets boxes overlap by up to this before pushing them apart; a
// landing that settles within it has not bounced.
constexpr float kSlop = 0.005f;

TEST(Landing, AnImpulseOfTwentyDownLandsWithoutBouncingAndSleepsWithinASecondAndAHalf) {
  struct Case {
    const char* what;
    Vector2 size;
    float dropHeight;   // from the landing surface to the box's bottom
    bool ontoAResting;  // lands on a box already resting on the floor
  };
  const Case cases[] = {
      {"small bead, short drop", {0.60f, 0.63f}, 0.5f, false},
      {"large bead, long drop", {0.87f, 0.91f}, 7.0f, false},
      {"unit box onto a resting box", {1, 1}, 4.0f, true},
      {"small bead onto a resting bead", {0.60f, 0.63f}, 7.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsRig rig;
    auto& s = rig.scene();
    MakeBox(s, "floor", {0, -0.5f}, {.size = {10, 1}});
    float surface = 0;
    Box under;
    if (c.ontoAResting) {
      under = MakeBox(s, "under", {0, c.size.y / 2 + kRestGap}, {.size = c.size}, BodySettings{});
      rig.Frames(60);
      surface = under.position().y + c.size.y / 2;
    }
    const float startY = surface + c.dropHeight + c.size.y / 2;
    Box bead = MakeBox(s, "bead", {0, startY}, {.size = c.size, .friction = 0}, BodySettings{});
    bead.body->AddImpulse({0, -20});

    const float restY = surface + kRestGap + c.size.y / 2;
    float contactY = 0, highestAfterContact = 0;
    int contactFrame = -1;
    for (int frame = 0; frame < 90; ++frame) {
      rig.Frames(1);
      const float y = bead.position().y;
      if (contactFrame < 0 && y < restY + 0.01f) {
        contactFrame = frame;
        contactY = highestAfterContact = y;
      }
      highestAfterContact = std::max(highestAfterContact, y);
    }
    // At 20 m/s and more; falling from rest would take several times longer.
    const float g = 9.81f;
    const float fallTime = (-20 + std::sqrt(400 + 2 * g * c.dropHeight)) / g;
    EXPECT_GE(contactFrame, 0);
    EXPECT_LE(contactFrame, int(std::ceil(fallTime * 60)) + 1);
    EXPECT_LE(highestAfterContact, contactY + kSlop) << "bounced";
    EXPECT_NEAR(bead.position().y, restY, 0.002f);
    EXPECT_EQ(bead.body->velocity().y, 0.0f);
    EXPECT_EQ(bead.body->velocity().x, 0.0f);
    if (c.ontoAResting) {
      EXPECT_NEAR(under.position().y, c.size.y / 2 + kRestGap, 0.002f);
      EXPECT_EQ(under.body->velocity().y, 0.0f);
    }
  }
}

}  // namespace
