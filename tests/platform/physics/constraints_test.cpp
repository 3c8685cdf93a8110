// Freezing axes: a frozen coordinate must hold against pushes from other
// boxes, from impulses and from gravity, while the free one still moves.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;
using platform::BodyType;

struct Rammed {
  PhysicsRig rig;
  Box body;
  Box pusher;

  // `body` at `at`; `pusher` slides in from the left at the same height,
  // gravity-free, and rams it.
  Rammed(BodySettings settings, Vector2 at) {
    auto& s = rig.scene();
    MakeBox(s, "floor", {0, -0.5f}, {.size = {200, 1}});
    body = MakeBox(s, "body", at, {.friction = 0}, settings);
    pusher = MakeBox(s, "pusher", {at.x - 3, at.y}, {.friction = 0},
                     BodySettings{.mass = 3, .gravityScale = 0});
    pusher.body->SetVelocity({6, 0});
  }
  // Shoves `body` up and right every frame, as game code might.
  void Shove(int frames) {
    for (int i = 0; i < frames; ++i) {
      body.body->AddImpulse({0.5f, 0.5f});
      rig.Frames(1);
    }
  }
};

constexpr Vector2 kOnTheFloor{0, 0.515f};

TEST(FreezeAxis, AFrozenCoordinateHoldsWhileTheOtherMoves) {
  struct Case {
    const char* what;
    bool freezeX;      // else freeze y
    bool whileMoving;  // frozen after sliding a while, not from creation
  };
  const Case cases[] = {
      {"x from creation", true, false},
      {"x set while sliding", true, true},
      {"y from creation", false, false},
      {"y set while sliding", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool fromStart = !c.whileMoving;
    Rammed p(BodySettings{.freezeX = fromStart && c.freezeX, .freezeY = fromStart && !c.freezeX},
             kOnTheFloor);
    if (c.whileMoving) {
      p.body.body->SetVelocity({2, 0});
      p.rig.Frames(6);
      p.body.body->SetFreezeX(c.freezeX);
      p.body.body->SetFreezeY(!c.freezeX);
    }
    const Vector2 held = p.body.position();
    auto frozen = [&] {
      return c.freezeX ? p.body.position().x - held.x : p.body.position().y - held.y;
    };
    auto free = [&] {
      return c.freezeX ? p.body.position().y - held.y : p.body.position().x - held.x;
    };

    // The ram.
    p.rig.Frames(40);
    EXPECT_LT(std::abs(frozen()), 1e-5f) << "rammed";
    EXPECT_LT(p.pusher.position().x, p.body.position().x - 0.9f) << "the pusher went through";
    // Shoves, then gravity.
    p.Shove(20);
    p.rig.Frames(60);
    EXPECT_LT(std::abs(frozen()), 1e-5f) << "shoved";
    EXPECT_GT(std::abs(free()), 0.5f) << "the free axis moved too little";
  }
}

TEST(FreezeAxis, FreezingBothAxesHoldsABodyStillWhateverItsType) {
  struct Case {
    const char* what;
    BodySettings settings;
    bool whileFalling;  // frozen a few frames into a fall, not from creation
  };
  const Case cases[] = {
      {"dynamic, x and y", {.freezeX = true, .freezeY = true}, false},
      {"dynamic, x, y and rotation",
       {.freezeX = true, .freezeY = true, .freezeRotation = true},
       false},
      {"static, everything",
       {.type = BodyType::Static, .freezeX = true, .freezeY = true, .freezeRotation = true},
       false},
      {"dynamic, frozen while falling", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rammed p(c.settings, {0, 2});
    if (c.whileFalling) {
      p.rig.Frames(8);
      p.body.body->SetFreezeX(true);
      p.body.body->SetFreezeY(true);
    }
    const Vector2 held = p.body.position();
    // Something heavy lands on it as well as the ram and the shoves.
    MakeBox(p.rig.scene(), "weight", {held.x, held.y + 3}, {}, BodySettings{.mass = 5});
    for (int i = 0; i < 120; ++i) {
      p.Shove(1);
      ASSERT_EQ(p.body.position().x, held.x) << "frame " << i;
      ASSERT_EQ(p.body.position().y, held.y) << "frame " << i;
    }
    EXPECT_EQ(p.body.body->velocity().x, 0.0f);
    EXPECT_EQ(p.body.body->velocity().y, 0.0f);
    EXPECT_LT(p.pusher.position().x, held.x - 0.9f) << "the pusher went through";
  }
}

}  // namespace
