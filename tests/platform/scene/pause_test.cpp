// A paused scene stands still, except the components that run while paused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_settings.h"
#include "tests/platform/physics/physics_rig.h"

namespace {

using physics_testing::PhysicsRig;
using platform::Sequence;

class Counter : public platform::Component {
 public:
  int updates = 0;
  // -1 stands for "not resumed yet"; frame numbers are never negative.
  long long resumedAt = -1;
  void Update() override { ++updates; }
};

// The counter is both the owner of the sequence and the place it reports to, so the pointer stays
// good for as long as the sequence can resume.
Sequence WaitThenMark(Counter* c, float seconds) {
  co_await platform::WaitSeconds{seconds};
  c->resumedAt = static_cast<long long>(c->engine().time->frameCount);
}

Sequence AwaitThenMark(Counter* c, platform::SequenceHandle child) {
  co_await platform::WaitSequence{child};
  c->resumedAt = static_cast<long long>(c->engine().time->frameCount);
}

// Two counters alike except for runsWhilePaused: what happens to one and not the other is due to
// the pause.
struct PauseRig : PhysicsRig {
  Counter* held = nullptr;
  Counter* free = nullptr;
  PauseRig() {
    platform::Scene::BuildScope scope(scene());
    held = &scene().CreateObject("held")->AddComponent<Counter>();
    free = &scene().CreateObject("free")->AddComponent<Counter>();
    free->runsWhilePaused = true;
  }
};

TEST(ScenePause, SecondsWaitsDoNotCountThePausedTime) {
  PauseRig rig;
  rig.Frames(1);
  const long long start = rig.frame();
  rig.held->StartSequence(WaitThenMark(rig.held, 0.5f));  // 30 frames
  rig.free->StartSequence(WaitThenMark(rig.free, 0.5f));
  rig.Frames(10);
  rig.scene().SetPaused(true);
  rig.Frames(60);
  EXPECT_EQ(rig.held->resumedAt, -1);
  // Ten frames ran before the pause, and the other 20 it needs fall within the 60 paused ones.
  EXPECT_EQ(rig.free->resumedAt, start + 30);
  rig.scene().SetPaused(false);
  // 10 frames before, 60 paused and 20 after make 90; the last ten of these 30 are slack.
  rig.Frames(30);
  // The 10 frames before the pause and 20 after it make the half second.
  EXPECT_EQ(rig.held->resumedAt, start + 90);
}

TEST(ScenePause, PerFrameStepsAndPhysicsStopAndGoOnAfterwards) {
  PauseRig rig;
  physics_testing::Box ball = physics_testing::MakeBox(rig.scene(), "ball", {0, 10},
                                                       {.size = {1, 1}}, platform::BodySettings{});
  rig.Frames(5);
  rig.scene().SetPaused(true);
  const int heldUpdates = rig.held->updates;
  const int freeUpdates = rig.free->updates;
  const float y = ball.position().y;
  rig.Frames(20);
  EXPECT_EQ(rig.held->updates, heldUpdates);
  EXPECT_EQ(rig.free->updates, freeUpdates + 20);
  // Exact equality is meant: with no physics step taken, the height must not change at all.
  EXPECT_EQ(ball.position().y, y);
  rig.scene().SetPaused(false);
  rig.Frames(2);
  // Two frames add exactly two updates: the 20 missed while paused are not made up for.
  EXPECT_EQ(rig.held->updates, heldUpdates + 2);
  EXPECT_LT(ball.position().y, y);
}

TEST(ScenePause, AWaiterWokenWhilePausedResumesOnlyAfterThePause) {
  PauseRig rig;
  rig.Frames(1);
  // The child belongs to the component that runs while paused, so its 0.1 seconds, about six
  // frames, end well inside the pause. The waiter belongs to the held one and must stay put
  // although what it waits for is over.
  const platform::SequenceHandle child = rig.free->StartSequence(WaitThenMark(rig.free, 0.1f));
  rig.held->StartSequence(AwaitThenMark(rig.held, child));
  rig.scene().SetPaused(true);
  rig.Frames(30);
  EXPECT_NE(rig.free->resumedAt, -1);
  EXPECT_EQ(rig.held->resumedAt, -1);
  rig.scene().SetPaused(false);
  // Between frames this is the number the next frame will carry, so the check below asks for a
  // resume in the very first frame after the pause.
  const long long released = rig.frame();
  rig.Frames(1);
  EXPECT_EQ(rig.held->resumedAt, released);
}

// A store that counts its checkpoints, the rest kept in memory.
class CountingSettings : public platform::Settings {
 public:
  int checkpoints = 0;
  int GetInt(const std::string& k) const override { return m_.GetInt(k); }
  float GetFloat(const std::string& k) const override { return m_.GetFloat(k); }
  void SetInt(const std::string& k, int v) override { m_.SetInt(k, v); }
  void SetFloat(const std::string& k, float v) override { m_.SetFloat(k, v); }
  bool HasKey(const std::string& k) const override { return m_.HasKey(k); }
  std::vector<std::string> Keys() const override { return m_.Keys(); }
  void DeleteAll() override { m_.DeleteAll(); }
  void CommitFrame() override { m_.CommitFrame(); }
  // Counted only, not passed on to the memory store.
  void Checkpoint() override { ++checkpoints; }

 private:
  platform::MemorySettings m_;
};

TEST(ScenePause, TheFrameAScenePausesInIsCheckpointedOnce) {
  platform::HeadlessBackend backend;
  CountingSettings settings;
  platform::MemoryAnalytics analytics;
  // Built by hand instead of through a rig, so that the engine writes to the counting store.
  platform::Engine engine(backend, settings, analytics);
  engine.RegisterScene(0, [](platform::Scene&) {});
  engine.LoadScene(0);
  engine.RunFrame();
  // Loading may make checkpoints of its own, so the later counts are taken relative to this one.
  const int atLoad = settings.checkpoints;
  engine.activeScene()->SetPaused(true);
  engine.RunFrame();
  engine.RunFrame();
  // Two paused frames but one checkpoint: it goes with the change to paused, not with being
  // paused.
  EXPECT_EQ(settings.checkpoints, atLoad + 1);
  engine.activeScene()->SetPaused(false);
  engine.RunFrame();
  engine.activeScene()->SetPaused(true);
  engine.RunFrame();
  // The resumed frame added none and the new pause added one, so each pause counts afresh.
  EXPECT_EQ(settings.checkpoints, atLoad + 2);
}

}  // namespace
