/*
 * Checks the event hub by joining small recording listeners to it, raising events and comparing
 * the log they share with the expected calls. Listeners run before the raising call returns, so
 * the log is read at once, without running a frame. Some lists are extended by assigning the
 * result of With, others through the hub's own add and remove calls.
 */
#include "shell/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_rig.h"

namespace {

using Log = std::vector<std::string>;

struct Ear {
  Log* log;
  std::string name;
  void Heard() { log->push_back(name); }
  void HeardFinish(bool isWin) { log->push_back(name + (isWin ? " win" : " fail")); }
};

class Hub : public ::testing::Test {
 protected:
  // Declared before the rig, whose scene callback sets it while the rig is built; initialized
  // later, it would be reset to null.
  EventManager* hub = nullptr;
  testing_support::EngineRig rig{
      [this](platform::Scene& s) { hub = &s.CreateObject("hub")->AddComponent<EventManager>(); }};
  Log log;
  Ear a{&log, "a"}, b{&log, "b"};
};

TEST_F(Hub, CallsListenersInTheOrderAdded) {
  // Added as b then a, so neither name nor declaration order can pass for the order of adding.
  hub->OnStartLevel = With(hub->OnStartLevel, Listener<>::Of<&Ear::Heard>(&b));
  hub->OnStartLevel = With(hub->OnStartLevel, Listener<>::Of<&Ear::Heard>(&a));
  hub->AddOnFinishLevel(Listener<bool>::Of<&Ear::HeardFinish>(&a));
  hub->AddOnFinishLevel(Listener<bool>::Of<&Ear::HeardFinish>(&b));
  hub->StartLevel();
  hub->FinishLevel(true);
  EXPECT_EQ(log, (Log{"b", "a", "a win", "b win"}));
}

TEST_F(Hub, RaisingWithNoListenerDoesNothing) {
  hub->StartTutorial(TutorialTypes::None);
  hub->StartLevel();
  hub->FinishLevel(false);
  hub->ClickNextButton();
  hub->ClickRestartButton();
  EXPECT_TRUE(log.empty());
}

TEST_F(Hub, GuardedRemoveTakesTheLastEqualListenerAndAnEmptiedListBecomesNone) {
  const auto la = Listener<bool>::Of<&Ear::HeardFinish>(&a);
  const auto lb = Listener<bool>::Of<&Ear::HeardFinish>(&b);
  hub->AddOnFinishLevel(la);
  hub->AddOnFinishLevel(lb);
  hub->AddOnFinishLevel(la);
  // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a.
  hub->RemoveOnFinishLevel(la);
  hub->FinishLevel(false);
  EXPECT_EQ(log, (Log{"a fail", "b fail"}));
  // A listener built anew from the same method and object equals the one added.
  hub->RemoveOnFinishLevel(Listener<bool>::Of<&Ear::HeardFinish>(&a));
  hub->RemoveOnFinishLevel(lb);
  EXPECT_EQ(hub->OnFinishLevel.load(), nullptr);
  hub->RemoveOnFinishLevel(lb);  // removing from no list is harmless
  EXPECT_EQ(hub->OnFinishLevel.load(), nullptr);
}

// A listener that raises another event from inside, as the HUD's tutorial
// listener raises the level start for the "None" tutorial.
struct Relay {
  EventManager* hub;
  Log* log;
  void OnTutorial(TutorialTypes) {
    log->push_back("relay");
    hub->StartLevel();
  }
};

TEST_F(Hub, AListenerMayRaiseAnotherEventFromInside) {
  Relay relay{hub, &log};
  hub->AddOnStartTutorial(Listener<TutorialTypes>::Of<&Relay::OnTutorial>(&relay));
  hub->OnStartLevel = With(hub->OnStartLevel, Listener<>::Of<&Ear::Heard>(&a));
  hub->StartTutorial(TutorialTypes::None);
  EXPECT_EQ(log, (Log{"relay", "a"}));
}

}  // namespace
