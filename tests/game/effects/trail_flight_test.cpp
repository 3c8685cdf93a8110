// Trails in the real game scene: they wait at the bead, fly to a goal
// counter, and lower its visible value only when they land; every effect ends
// with its scene.
#include <gtest/gtest.h>

#include <string>

#include "game/effects/trail_handler.h"
#include "tests/game/effects/effects_rig.h"

namespace {

using effects_testing::Busy;
using effects_testing::EffectsRig;
using effects_testing::kBeadPoint;
using platform::GameObject;
using Pomelo::ColorType;
using Pomelo::UIController;

TEST(TrailFlight, WaitsFliesToItsCounterLingersHidesAndCreditsIt) {
  const struct {
    ColorType bead;
    bool hasColorful;
    ColorType credited;
  } cases[] = {{ColorType::RED, false, ColorType::RED},
               {ColorType::RED, true, ColorType::COLORFUL},
               {ColorType::GREEN, true, ColorType::COLORFUL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Pomelo::ColorTypeName(c.bead)) +
                 (c.hasColorful ? " to COLORFUL" : ""));
    EffectsRig rig;
    const platform::Vector3 target = rig.goals().GetGoalUIPosition(c.credited);
    ASSERT_FALSE(target == kBeadPoint);
    const int red = rig.Counter(ColorType::RED).CurrentValue();
    const int colorful = rig.Counter(ColorType::COLORFUL).CurrentValue();

    rig.vfx().ShowTrail(kBeadPoint, c.bead, c.hasColorful);
    GameObject* trail = rig.vfx().trails[0];
    rig.Frames(6);
    EXPECT_EQ(trail->transform().position(), kBeadPoint) << "stands at the bead first";

    ASSERT_TRUE(rig.RunUntil([&] { return trail->transform().position() == target; }, 120));
    rig.Frames(6);
    EXPECT_TRUE(trail->activeSelf()) << "lingers at the counter";
    EXPECT_EQ(rig.Counter(c.credited).CurrentValue(), c.credited == ColorType::RED ? red : colorful)
        << "no credit before the trail has finished";

    ASSERT_TRUE(rig.RunUntil([&] { return !trail->activeSelf(); }, 120));
    EXPECT_EQ(trail->transform().position(), target);
    const int expectedRed = c.credited == ColorType::RED ? red - 1 : red;
    const int expectedColorful = c.credited == ColorType::COLORFUL ? colorful - 1 : colorful;
    EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), expectedRed);
    EXPECT_EQ(rig.Counter(ColorType::COLORFUL).CurrentValue(), expectedColorful);
    rig.Frames(60);
    EXPECT_EQ(rig.Counter(c.credited).CurrentValue(),
              c.credited == ColorType::RED ? expectedRed : expectedColorful)
        << "credited once";
  }
}

// An exploded red bead with both goals open sends two red trails, one to
// each counter; each lands and credits its own counter once, and the pool
// gets both objects back.
TEST(TrailFlight, TwoTrailsOfOneBeadCreditBothCounters) {
  EffectsRig rig;
  rig.vfx().ShowTrail(kBeadPoint, ColorType::RED, true);
  rig.vfx().ShowTrail(kBeadPoint, ColorType::RED, false);
  ASSERT_EQ(Busy(rig.vfx().trails), 2);
  ASSERT_TRUE(rig.RunUntil([&] { return Busy(rig.vfx().trails) == 0; }, 180));
  EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), 4);
  EXPECT_EQ(rig.Counter(ColorType::COLORFUL).CurrentValue(), 2);
}

// A trail to a colour without a counter flies to where the goal tracker
// points (the world origin), hides and credits nothing, so its object is not lost.
TEST(TrailFlight, ATrailToAColourWithoutACounterStillEnds) {
  EffectsRig rig;
  rig.vfx().ShowTrail(kBeadPoint, ColorType::BLUE, false);
  GameObject* trail = rig.vfx().trails[0];
  ASSERT_TRUE(rig.RunUntil([&] { return !trail->activeSelf(); }, 180));
  EXPECT_EQ(trail->transform().position(), (platform::Vector3{}));
  EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), 5);
  EXPECT_EQ(rig.Counter(ColorType::COLORFUL).CurrentValue(), 3);
}

// A reload (next level, restart) while effects play: the old scene's trails,
// timers and bursts end with it and never touch the new scene's counters,
// which get fresh idle pools.
TEST(EffectsAndScenes, EffectsInFlightEndWithTheirScene) {
  EffectsRig rig;
  Pomelo::VFXController* old = &rig.vfx();
  old->textTextures.fill(std::make_shared<platform::Texture>(platform::MakeImage(4, 4), "word"));
  for (int i = 0; i < 10; ++i) {
    old->ShowNova(kBeadPoint, ColorType::RED);
    old->ShowExplosion(kBeadPoint, ColorType::RED);
    old->ShowTrail(kBeadPoint, ColorType::RED, true);
    old->ShowTrail(kBeadPoint, ColorType::RED, false);
  }
  old->ShowTextAnimation(8);
  rig.Frames(14);  // some trails are on their way
  ASSERT_EQ(Busy(old->trails), 20);

  rig.engine->LoadScene(1);
  rig.Frames(1);
  // `old` is gone with its scene; the new one may even sit at the same address.
  Pomelo::VFXController& fresh = rig.vfx();
  EXPECT_EQ(fresh.explosionBlasts.size(), 25u);
  EXPECT_EQ(Busy(fresh.explosionBlasts) + Busy(fresh.trails) + Busy(fresh.novas), 0);
  rig.Frames(120);  // well past the old trails' arrival
  EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), 5);
  EXPECT_EQ(rig.Counter(ColorType::COLORFUL).CurrentValue(), 3);

  // And the new pools work.
  fresh.ShowTrail(kBeadPoint, ColorType::RED, false);
  ASSERT_TRUE(rig.RunUntil([&] { return Busy(fresh.trails) == 0; }, 180));
  EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), 4);
}

}  // namespace
