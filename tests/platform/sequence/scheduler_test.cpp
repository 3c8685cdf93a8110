// The timing contract of timed sequences, as the game's motions rely on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Component;
using platform::FramePhase;
using platform::GameObject;
using platform::Scene;
using platform::Sequence;
using platform::SequenceHandle;
using testing_support::EngineRig;

/// A component whose Update runs whatever the test put there for the frame.
class Host : public Component {
 public:
  // May be left empty, in which case Update does nothing; the hosts that only own sequences use it
  // that way.
  std::function<void(Host&)> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

struct Journal {
  const platform::Time* time = nullptr;
  // Subtracted from the frame count, so expected lines do not depend on how many frames the rig
  // ran before the case.
  long long origin = 0;
  std::vector<std::string> lines;
  /// "label +N phase": N frames after the case started.
  void Mark(const std::string& label) {
    lines.push_back(label + " +" +
                    std::to_string(static_cast<long long>(time->frameCount) - origin) + " " +
                    testing_support::PhaseName(time->phase));
  }
};

// The first four are waits and may suspend the script. The last two act at once and let it run on
// to the next step.
enum class Op { Seconds, Frame, EndOfFrame, AwaitOther, DeactivateOwner, StopSelf };
struct Step {
  Op op;
  float seconds = 0;
};

struct World;

// A sequence that marks the journal at its start and after every step.
Sequence Script(World* world, std::string label, std::vector<Step> steps);

struct World {
  Journal journal;
  Host* host = nullptr;
  Host* other = nullptr;
  // Must be set before the waiting script starts, as the script reads it when it reaches that
  // step.
  SequenceHandle awaited;  // what AwaitOther waits for
  SequenceHandle self;     // what StopSelf stops
};

// Label and steps are taken by value because the coroutine outlives the call that made it;
// references to the caller's temporaries would dangle after the first wait. The world is only
// pointed to, so it is declared before the rig and outlives it.
Sequence Script(World* world, std::string label, std::vector<Step> steps) {
  world->journal.Mark(label + " begin");
  for (Step s : steps) {
    switch (s.op) {
      case Op::Seconds:
        co_await platform::WaitSeconds{s.seconds};
        break;
      case Op::Frame:
        co_await platform::WaitFrame{};
        break;
      case Op::EndOfFrame:
        co_await platform::WaitEndOfFrame{};
        break;
      case Op::AwaitOther:
        co_await platform::WaitSequence{world->awaited};
        break;
      case Op::DeactivateOwner:
        // Nothing suspends here, so the mark after the switch is still written; the script ends at
        // its next wait.
        world->host->gameObject().SetActive(false);
        break;
      case Op::StopSelf:
        world->host->StopSequence(world->self);
        break;
    }
    world->journal.Mark(label);
  }
  world->journal.Mark(label + " end");
}

struct Case {
  const char* name;
  // Runs in the Update of the case's first frame.
  std::function<void(World&)> start;
  int frames;
  std::vector<std::string> expected;
};
using testing_support::PrintTo;

class SequenceRules : public ::testing::TestWithParam<Case> {};

TEST_P(SequenceRules, ResumeWhereTheContractSays) {
  const Case& c = GetParam();
  World world;
  EngineRig rig([&](Scene& s) {
    world.host = &s.CreateObject("host")->AddComponent<Host>();
    world.other = &s.CreateObject("other")->AddComponent<Host>();
  });
  world.journal.time = &rig.engine.time();
  // Read between frames, this is the number of the frame about to run, so the case's first update
  // is +0.
  world.journal.origin = rig.frame();
  bool started = false;
  // The case is started from the other host, which no step deactivates, while its scripts belong
  // to the first host. The flag keeps later frames from starting it again.
  world.other->onUpdate = [&](Host&) {
    if (started) return;
    started = true;
    c.start(world);
  };
  rig.Frames(c.frames);
  EXPECT_EQ(world.journal.lines, c.expected);
}

SequenceHandle StartScript(World& w, const std::string& label, std::vector<Step> steps) {
  return w.host->StartSequence(Script(&w, label, std::move(steps)));
}

const Case kCases[] = {
    {"FirstStepRunsInsideTheStartingCall",
     [](World& w) {
       // With no steps the script is over before the call returns, so both its marks come ahead of
       // "after start".
       StartScript(w, "a", {});
       w.journal.Mark("after start");
     },
     1,
     {"a begin +0 update", "a end +0 update", "after start +0 update"}},
    {"SevenHundredthsResumeInTheFifthFrame",
     [](World& w) {
       // 0.07 * 60 = 4.2 frames, and a wait ends in the first frame that reaches it, the fifth.
       StartScript(w, "a", {{Op::Seconds, 0.07f}});
     },
     8,
     {"a begin +0 update", "a +5 sequences", "a end +5 sequences"}},
    {"ZeroSecondsResumeInTheNextFrame",
     [](World& w) {
       // Even a wait of nothing gives up the rest of the current frame.
       StartScript(w, "a", {{Op::Seconds, 0.0f}});
     },
     3,
     {"a begin +0 update", "a +1 sequences", "a end +1 sequences"}},
    {"ThreeFramesMakeFiftyHundredths",
     [](World& w) {
       // 0.05 * 60 is three frames exactly; rounding in the float sums must not push it into a
       // fourth.
       StartScript(w, "a", {{Op::Seconds, 0.05f}});
     },
     5,
     {"a begin +0 update", "a +3 sequences", "a end +3 sequences"}},
    {"OneFrameWaitResumesInTheNextFrameNotTheSamePass",
     [](World& w) {
       // The second wait begins during the pass that ended the first and must not be met by that
       // same pass.
       StartScript(w, "a", {{Op::Frame}, {Op::Frame}});
     },
     4,
     {"a begin +0 update", "a +1 sequences", "a +2 sequences", "a end +2 sequences"}},
    {"EndOfFrameResumesSameFrameThenNextFrame",
     [](World& w) {
       // The first wait begins in update, ahead of this frame's end, so it is met at +0. The
       // second begins at the end of the frame and has to wait for the next one.
       StartScript(w, "a", {{Op::EndOfFrame}, {Op::EndOfFrame}});
     },
     3,
     {"a begin +0 update", "a +0 endofframe", "a +1 endofframe", "a end +1 endofframe"}},
    {"ReadyTogetherResumeInStartOrder",
     [](World& w) {
       // All three are ready at +3, since 0.04 * 60 = 2.4 also rounds up to 3. They resume in the
       // order they were started, not by length of wait, and the second keeps its place although
       // it waited anew at +1 and +2.
       StartScript(w, "first", {{Op::Seconds, 0.05f}});
       StartScript(w, "second", {{Op::Frame}, {Op::Frame}, {Op::Frame}});
       StartScript(w, "third", {{Op::Seconds, 0.04f}});
     },
     5,
     {"first begin +0 update", "second begin +0 update", "third begin +0 update",
      "second +1 sequences", "second +2 sequences", "first +3 sequences", "first end +3 sequences",
      "second +3 sequences", "second end +3 sequences", "third +3 sequences",
      "third end +3 sequences"}},
    {"DeactivatingItsOwnerFinishesTheStepAndNeverResumes",
     [](World& w) {
       // The two marks at +1 are the first wait and the deactivation. The next wait never returns,
       // so there is no "end".
       StartScript(w, "a", {{Op::Frame}, {Op::DeactivateOwner}, {Op::Frame}, {Op::Frame}});
     },
     5,
     {"a begin +0 update", "a +1 sequences", "a +1 sequences"}},
    {"StoppedByItselfEndsAtTheNextWait",
     [](World& w) {
       // The leading frame wait matters: it lets StartScript return and the handle be stored
       // before the script uses it to stop itself.
       w.self = StartScript(w, "a", {{Op::Frame}, {Op::StopSelf}, {Op::Frame}});
     },
     4,
     {"a begin +0 update", "a +1 sequences", "a +1 sequences"}},
    {"ParentResumesInTheFrameAndPhaseTheChildEnds",
     [](World& w) {
       // The parent goes on in the pass in which the child ends, after the child's last mark, and
       // loses no frame.
       w.awaited = StartScript(w, "child", {{Op::Seconds, 0.07f}});
       StartScript(w, "parent", {{Op::AwaitOther}});
     },
     7,
     {"child begin +0 update", "parent begin +0 update", "child +5 sequences",
      "child end +5 sequences", "parent +5 sequences", "parent end +5 sequences"}},
    {"ParentResumesAtEndOfFrameWhenTheChildEndsThere",
     [](World& w) {
       // The child ends in the end-of-frame phase, and the parent follows it there and not in the
       // next frame's sequences phase.
       w.awaited = StartScript(w, "child", {{Op::Frame}, {Op::EndOfFrame}});
       StartScript(w, "parent", {{Op::AwaitOther}});
     },
     3,
     {"child begin +0 update", "parent begin +0 update", "child +1 sequences",
      "child +1 endofframe", "child end +1 endofframe", "parent +1 endofframe",
      "parent end +1 endofframe"}},
    {"WaitingOnOneAlreadyOverGoesOnAtOnce",
     [](World& w) {
       // The child is over before the parent starts, so waiting for it does not suspend, and every
       // mark falls within the starting update.
       w.awaited = StartScript(w, "child", {});
       StartScript(w, "parent", {{Op::AwaitOther}});
     },
     2,
     {"child begin +0 update", "child end +0 update", "parent begin +0 update", "parent +0 update",
      "parent end +0 update"}},
};

INSTANTIATE_TEST_SUITE_P(Timing, SequenceRules, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Sequences started inside another sequence's step (as an explosion check is
// started by a bead's drop) must not run again in the pass that started them.
Sequence Nested(World* world) {
  world->journal.Mark("outer begin");
  co_await platform::WaitFrame{};
  world->journal.Mark("outer");
  // The inner script's first step runs inside this call, so "inner begin" comes before "outer
  // end"; its frame wait is met one frame later.
  world->host->StartSequence(Script(world, "inner", {{Op::Frame}}));
  world->journal.Mark("outer end");
}

// Started between frames, it waits for the next frame to run.
TEST(SequenceNesting, StartedDuringAPassRunsItsFirstStepThereAndResumesNextFrame) {
  World world;
  EngineRig rig([&](Scene& s) { world.host = &s.CreateObject("host")->AddComponent<Host>(); });
  world.journal.time = &rig.engine.time();
  world.journal.origin = rig.frame();
  // Outside a frame the phase still reads "advance". The frame wait is met by the very next frame,
  // which is +0 here because the origin is that frame's number.
  world.host->StartSequence(Nested(&world));
  rig.Frames(4);
  EXPECT_EQ(world.journal.lines,
            (std::vector<std::string>{"outer begin +0 advance", "outer +0 sequences",
                                      "inner begin +0 sequences", "outer end +0 sequences",
                                      "inner +1 sequences", "inner end +1 sequences"}));
}

class Stopping : public ::testing::Test {
 protected:
  World world;
  GameObject* hostObject = nullptr;
  // The rig must stay the last member: its constructor runs this builder, which writes to the
  // world and the object pointer, and those have to be initialised by then.
  EngineRig rig{[this](Scene& s) {
    hostObject = s.CreateObject("host");
    world.host = &hostObject->AddComponent<Host>();
    // Both hosts sit on one object, so a test can tell stopping a component's sequences from
    // stopping the whole object's.
    world.other = &hostObject->AddComponent<Host>();
  }};
  void SetUp() override {
    world.journal.time = &rig.engine.time();
    world.journal.origin = rig.frame();
  }
  std::vector<std::string> Later() {
    // Drops the "begin" marks made at the start, leaving only what ran afterwards. Four frames
    // outlast the longest script used here, which has two frame waits.
    world.journal.lines.clear();
    rig.Frames(4);
    return world.journal.lines;
  }
};

TEST_F(Stopping, ByHandleEndsForGood) {
  SequenceHandle h = StartScript(world, "a", {{Op::Frame}, {Op::Frame}});
  EXPECT_TRUE(world.host->IsRunning(h));
  world.host->StopSequence(h);
  EXPECT_FALSE(world.host->IsRunning(h));
  world.host->StopSequence(h);  // a second stop is harmless
  // An empty handle names no sequence, and stopping it is allowed.
  world.host->StopSequence({});
  EXPECT_TRUE(Later().empty());
}

TEST_F(Stopping, AllOfOneComponentLeavesTheOthersRunning) {
  StartScript(world, "mine", {{Op::Frame}});
  world.other->StartSequence(Script(&world, "theirs", {{Op::Frame}}));
  world.host->StopAllSequences();
  EXPECT_EQ(Later(), (std::vector<std::string>{"theirs +0 sequences", "theirs end +0 sequences"}));
}

TEST_F(Stopping, OwnerInactiveInHierarchyEndsThemAndReactivationDoesNotRevive) {
  GameObject* parent = rig.scene().CreateObject("parent");
  // The host stays active itself; only its parent is switched off below, so the stop has to come
  // down through the hierarchy.
  hostObject->SetParent(parent);
  StartScript(world, "a", {{Op::Frame}});
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Later().empty());
}

TEST_F(Stopping, OwnerDestroyedEndsThem) {
  StartScript(world, "a", {{Op::Frame}, {Op::Frame}});
  // The object is freed only at the end of the coming frame, after the sequences phase in which
  // the script was due. An empty journal shows that the request alone already ends it.
  rig.scene().Destroy(hostObject);
  EXPECT_TRUE(Later().empty());
}

TEST_F(Stopping, StartingOnAnInactiveObjectRunsNothingAndReturnsNone) {
  hostObject->SetActive(false);
  EXPECT_FALSE(StartScript(world, "a", {}));
  // Not even the first step runs, or there would be a "begin" mark.
  EXPECT_TRUE(world.journal.lines.empty());
}

TEST_F(Stopping, ASceneLoadEndsTheOldScenesSequences) {
  StartScript(world, "a", {{Op::Frame}, {Op::Frame}});
  // The load takes effect as the next frame begins, ahead of its sequences phase, so the script's
  // first wait is never met. The builder runs again and points the world at the new hosts.
  rig.engine.LoadScene(0);
  EXPECT_TRUE(Later().empty());
}

}  // namespace
