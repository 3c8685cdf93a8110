// A burst effect as the game uses one: played when its object shows, gone
// (and its object switched off) once played out.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Scene;
using platform::StopAction;

constexpr float kFrame = 1.0f / 60.0f;

ParticleSystem& MakeBurst(Scene& scene, const char* name = "burst") {
  GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition({1, 2, 0});
  return o->AddComponent<ParticleSystem>(platform::ParticleSettings{
      .duration = 0.2f,
      .looping = false,
      .emission = {.rateOverTime = 0, .burstCount = 12},
      .startLifetime = 0.5f,
      .startSpeed = 2.0f,
  });
}

int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }

TEST(ParticleStopAction, DisablesTheObjectOnlyOnceTheLastParticleHasDied) {
  testing_support::EngineRig rig([](Scene&) {});
  ParticleSystem& ps = MakeBurst(rig.scene());
  ps.stopAction = StopAction::Disable;
  GameObject& object = ps.gameObject();

  rig.Frames(1);
  EXPECT_EQ(ps.particleCount(), 12);
  // Past the duration the particles are still flying: the object stays on.
  rig.Frames(FramesFor(0.3f));
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 12);
  rig.Frames(FramesFor(0.25f));
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  // Shown again (as a pooled effect is), it plays from the start.
  object.SetActive(true);
  rig.Frames(1);
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_TRUE(ps.isEmitting());
}

TEST(ParticleStopAction, AnEarlyStopStillWaitsForTheParticlesUnlessItClearsThem) {
  testing_support::EngineRig rig([](Scene&) {});
  ParticleSystem& waits = MakeBurst(rig.scene(), "waits");
  ParticleSystem& clears = MakeBurst(rig.scene(), "clears");
  int stopped = 0;
  for (ParticleSystem* ps : {&waits, &clears}) {
    ps->looping = true;
    ps->emission.rateOverTime = 30;
    ps->stopAction = StopAction::Callback;
    ps->onStopped = [&stopped] { ++stopped; };
  }
  rig.Frames(FramesFor(1.0f));
  ASSERT_GT(waits.particleCount(), 12);

  waits.Stop();
  clears.Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(clears.particleCount(), 0);
  const int left = waits.particleCount();
  rig.Frames(1);
  EXPECT_LE(waits.particleCount(), left);  // no new ones
  EXPECT_EQ(stopped, 1);
  rig.Frames(FramesFor(0.5f));
  EXPECT_EQ(waits.particleCount(), 0);
  EXPECT_EQ(stopped, 2);
}

TEST(ParticleEmission, BurstsAtTheStartOfEachLoopAndEmitsAtItsRateBetween) {
  testing_support::EngineRig rig([](Scene&) {});
  ParticleSystem& ps = MakeBurst(rig.scene());
  ps.looping = true;
  ps.duration = 1.0f;
  ps.startLifetime = 10.0f;
  ps.emission.burstCount = 5;
  ps.emission.rateOverTime = 20;
  rig.Frames(FramesFor(0.5f));
  EXPECT_NEAR(ps.particleCount(), 5 + 10, 1);
  rig.Frames(FramesFor(1.0f));  // one second later: a new loop began with its own burst
  EXPECT_NEAR(ps.particleCount(), 5 + 20 + 5 + 10, 2);
}

TEST(ParticleMotion, ParticlesLeaveFromTheEmitterAndFallWithGravityInWorldSpace) {
  testing_support::EngineRig rig([](Scene&) {});
  ParticleSystem& ps = MakeBurst(rig.scene());
  ps.emission.burstCount = 1;
  ps.startSpeed = 0.0f;
  ps.startLifetime = 5.0f;
  ps.duration = 5.0f;
  ps.gravityModifier = 2;
  rig.Frames(1);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_EQ(ps.particles()[0].position, (platform::Vector3{1, 2, 0}));
  // The emitter moving away leaves its particle where it is.
  ps.transform().SetPosition({50, 50, 0});
  ps.Simulate(0.5f);
  const platform::Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.velocity.y, 2 * ParticleSystem::kGravity * 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.x, 1, 1e-4f);
  EXPECT_LT(p.position.y, 2 - 4.0f);
}

TEST(ParticleColorOverLifetime, AppliesOnlyWhileSwitchedOn) {
  testing_support::EngineRig rig([](Scene&) {});
  ParticleSystem& ps = MakeBurst(rig.scene());
  ps.emission.burstCount = 1;
  ps.startLifetime = 1.0f;
  ps.startColor = {1, 1, 0.5f, 1};
  ps.colorOverLifetime.color = platform::Gradient::Between({1, 1, 1, 1}, {0, 0, 1, 0});
  rig.Frames(1);
  ps.Simulate(0.5f);
  ASSERT_EQ(ps.particleCount(), 1);
  const platform::Particle& p = ps.particles()[0];

  EXPECT_EQ(ps.ColorOf(p), (Color{1, 1, 0.5f, 1}));
  ps.colorOverLifetime.enabled = true;
  const Color half = ps.ColorOf(p);
  EXPECT_NEAR(half.r, 0.5f, 0.02f);
  EXPECT_NEAR(half.g, 0.5f, 0.02f);
  EXPECT_NEAR(half.b, 0.5f, 0.02f);  // start blue 0.5 times gradient blue 1
  EXPECT_NEAR(half.a, 0.5f, 0.02f);
}

}  // namespace

namespace {

// The looks draw from a source of their own: a burst shown or left out (fewer
// confetti with reduced motion, a word with no font) must not change what the
// game's source deals next, or one seed would deal other beads.
TEST(ParticleRandom, ABurstLeavesTheGamesRandomSourceAlone) {
  testing_support::EngineRig quiet([](Scene&) {});
  testing_support::EngineRig busy([](Scene& s) { MakeBurst(s); });
  quiet.Frames(2);
  busy.Frames(2);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(quiet.engine.random().Range(0, 1000000), busy.engine.random().Range(0, 1000000));
  }
}

// A run nobody sees (the simulator, a headless run without a picture) leaves the particles'
// motion out. Everything else must happen as on a screen: the same draws from the looks'
// source, the same particles alive each frame, the effect over on the same frame.
TEST(ParticleRandom, AnEffectNobodySeesDrawsAndEndsAsOneOnAScreen) {
  struct Run {
    ParticleSystem* ps = nullptr;  // before the rig, whose first frame builds it
    long long stoppedAt = -1;
    testing_support::EngineRig rig;
    explicit Run(bool unseen)
        : rig([this](Scene& s) { ps = &MakeBurst(s); },
              platform::Engine::Config{.unseen = unseen}) {
      ps->shape.radius = 0.5f;
      ps->shape.arcDegrees = 120;
      ps->startSpeed = {1.0f, 3.0f};
      ps->startLifetime = {0.2f, 0.6f};
      ps->startSize = {0.1f, 0.3f};
      ps->looping = true;
      ps->emission.rateOverTime = 40;
      ps->stopAction = StopAction::Callback;
      ps->onStopped = [this] { stoppedAt = rig.frame(); };
    }
  };
  Run seen(false), unseen(true);
  for (int f = 0; f < FramesFor(2.0f); ++f) {
    if (f == FramesFor(1.0f)) {
      seen.ps->Stop();
      unseen.ps->Stop();
    }
    seen.rig.Frames(1);
    unseen.rig.Frames(1);
    ASSERT_EQ(seen.ps->particleCount(), unseen.ps->particleCount()) << "frame " << f;
  }
  ASSERT_GT(seen.stoppedAt, 0);
  EXPECT_EQ(seen.stoppedAt, unseen.stoppedAt);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(seen.rig.engine.services().effectsRandom->Range(0, 1000000),
              unseen.rig.engine.services().effectsRandom->Range(0, 1000000));
  }
}

}  // namespace
