// Game code moves, scales and re-activates objects through their transforms;
// the bodies must follow before physics acts on them again.
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;

constexpr float kRestY = 0.5f + 0.015f;  // a unit box resting on the floor

struct Floor {
  PhysicsRig rig;
  Box bead;
  Floor() {
    MakeBox(rig.scene(), "floor", {0, -0.5f}, {.size = {20, 1}});
    bead = MakeBox(rig.scene(), "bead", {0, kRestY}, {}, BodySettings{.freezeRotation = true});
    rig.Frames(60);  // asleep by now
  }
};

TEST(TransformSync, ABodyPlacedByGameCodeFallsFromItsNewPlaceAndLandsAgain) {
  struct Case {
    const char* what;
    bool viaInactive;  // moved while its object is inactive
  };
  for (const Case c : {Case{"while active", false}, Case{"while inactive", true}}) {
    SCOPED_TRACE(c.what);
    Floor f;
    ASSERT_EQ(f.bead.body->velocity().y, 0.0f);
    f.bead.body->SetVelocity({0, -3});
    if (c.viaInactive) f.bead.object->SetActive(false);
    f.bead.object->transform().SetPosition({4, 5, 0});
    if (c.viaInactive) f.bead.object->SetActive(true);
    f.rig.Frames(1);
    // One step of falling from the new place, not a jump back to the old one.
    EXPECT_EQ(f.bead.position().x, 4.0f);
    EXPECT_NEAR(f.bead.position().y, 5.0f, c.viaInactive ? 0.01f : 0.06f);
    if (c.viaInactive) {
      EXPECT_NEAR(f.bead.body->velocity().y, -9.81f / 60, 1e-3f) << "came back moving";
    }
    f.rig.Frames(90);
    EXPECT_NEAR(f.bead.position().y, kRestY, 0.002f);
  }
}

TEST(TransformSync, QueriesSeeAMovedOrScaledBoxAfterTheNextStepOrASync) {
  Floor f;
  auto& world = f.rig.world();
  Box post = MakeBox(f.rig.scene(), "post", {-5, 3}, {});
  post.object->transform().SetPosition({-7, 3, 0});
  EXPECT_EQ(world.OverlapPoint({-7, 3}), nullptr) << "queries wait for the step";
  world.SyncTransforms();
  EXPECT_EQ(world.OverlapPoint({-7, 3}), post.collider);
  EXPECT_EQ(world.OverlapPoint({-5, 3}), nullptr);

  // A collider switched on after its object moved is where the object is at
  // once, so a probe in the same frame cannot meet it at its old place.
  Box lid =
      MakeBox(f.rig.scene(), "lid", {-5, 6}, {}, BodySettings{.type = platform::BodyType::Static});
  lid.collider->SetEnabled(false);
  f.rig.Frames(1);
  lid.object->transform().SetPosition({-9, 6, 0});
  lid.collider->SetEnabled(true);
  EXPECT_EQ(world.OverlapPoint({-9, 6}), lid.collider);
  EXPECT_EQ(world.OverlapPoint({-5, 6}), nullptr);

  post.object->transform().SetLocalScale({3, 1, 1});
  f.rig.Frames(1);
  EXPECT_EQ(world.OverlapPoint({-5.7f, 3}), post.collider) << "the box grew with its scale";
  EXPECT_EQ(post.collider->worldSize().x, 3.0f);
}

}  // namespace
