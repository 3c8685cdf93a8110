// Box2D times its steps for a profile the engine never reads; the engine's
// stand-ins for its timers take the place of the library's own, so a step
// asks nothing of the clock. Should the library stop calling them through
// the program (a static Box2D, a library bound to its own symbols), the
// profile fills again and this fails.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/physics/physics_rig.h"

namespace {

TEST(StepTimers, ABox2DStepReadsNoClock) {
  physics_testing::PhysicsRig rig;  // the engine's physics, and with it the stand-ins
  b2World world({0, -10});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < 50; ++i) {
    def.position = {0, 1.1f * static_cast<float>(i)};
    world.CreateBody(&def)->CreateFixture(&box, 1);
  }
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(5)) {
    world.Step(1.0f / 60, 8, 3);
  }
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
}

}  // namespace
