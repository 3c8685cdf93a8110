/*
 * Drives LevelController by raising events on an EventManager and reading the state or the log
 * afterwards. Each test builds its scene in a lambda passed to the rig and keeps raw pointers to
 * the components made there, so the rig has to outlive their use. Listeners are added when
 * components wake, and a listener may raise a second event while the first is still being
 * delivered. The order in which objects are created can therefore decide which state is left, and
 * the parameterized test pins both orders.
 */
#include "shell/level_controller.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/event_manager.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

// Stands in for the HUD's tutorial listener: "None" starts the level at once.
class TutorialRelay : public platform::Component {
 public:
  explicit TutorialRelay(EventManager& hub) : hub_(hub) {}
  void OnTutorial(TutorialTypes t) {
    // Raised while StartTutorial is still being delivered, so a listener added after this one
    // hears the start first and the tutorial second.
    if (t == TutorialTypes::None) hub_.StartLevel();
  }

 protected:
  void Awake() override {
    hub_.AddOnStartTutorial(Listener<TutorialTypes>::Of<&TutorialRelay::OnTutorial>(this));
  }

 private:
  EventManager& hub_;
};

struct Built {
  EventManager* hub = nullptr;
  LevelController* states = nullptr;
  // Starts as a value the test does not expect, so a probe that never ran cannot pass for
  // Tutorial.
  GameStates seenAtCreation = GameStates::Finish;
};

// A probe made after the state holder, to read the state before any first frame.
class CreationProbe : public platform::Component {
 public:
  Built* built = nullptr;

 protected:
  // The scene lambda assigns built after AddComponent returns, so this relies on Awake running
  // later than that.
  void Awake() override { built->seenAtCreation = built->states->currentGameState(); }
};

TEST(LevelController, TutorialFromCreationStartAfterTheFirstFrameFinishAfterTheFinishEvent) {
  Built built;
  std::ostringstream trace;
  testing_support::EngineRig rig([&](platform::Scene& s) {
    built.hub = &s.CreateObject("hub")->AddComponent<EventManager>();
    built.states = &s.CreateObject("state")->AddComponent<LevelController>(*built.hub);
    s.CreateObject("probe")->AddComponent<CreationProbe>().built = &built;
  });
  EXPECT_EQ(built.seenAtCreation, GameStates::Tutorial);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Start);
  built.hub->FinishLevel(true);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Finish);
  built.hub->StartTutorial(TutorialTypes::Horizontal);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Tutorial);
  EXPECT_EQ(built.states->currentTutorialType, TutorialTypes::Horizontal);
}

TEST(LevelController, ButtonsWriteTheirLogLinesWhileTheLogIsOn) {
  std::ostringstream out;
  EventManager* hub = nullptr;
  testing_support::EngineRig rig([&](platform::Scene& s) {
    hub = &s.CreateObject("hub")->AddComponent<EventManager>();
    s.CreateObject("state")->AddComponent<LevelController>(*hub);
  });
  // Set once the rig is built, so that nothing logged during set-up enters the exact comparison
  // below.
  rig.engine.log().SetStream(&out);
  hub->ClickNextButton();
  hub->ClickRestartButton();
  rig.engine.log().SetEnabled(false);
  hub->ClickNextButton();
  EXPECT_EQ(out.str(), "ClickNextButton\nClickRestartButton\n");
}

struct OrderCase {
  const char* name;
  bool stateHolderFirst;
  GameStates expected;
};
using testing_support::PrintTo;

class TutorialNoneOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TutorialNoneOrder, EndsAsStartOrTutorialByListenerOrder) {
  LevelController* states = nullptr;
  EventManager* hub = nullptr;
  testing_support::EngineRig rig([&](platform::Scene& s) {
    hub = &s.CreateObject("hub")->AddComponent<EventManager>();
    if (GetParam().stateHolderFirst) {
      states = &s.CreateObject("state")->AddComponent<LevelController>(*hub);
      s.CreateObject("hud")->AddComponent<TutorialRelay>(*hub);
    } else {
      s.CreateObject("hud")->AddComponent<TutorialRelay>(*hub);
      states = &s.CreateObject("state")->AddComponent<LevelController>(*hub);
    }
  });
  hub->StartTutorial(TutorialTypes::None);
  EXPECT_EQ(states->currentGameState(), GetParam().expected);
}

// State holder first: Tutorial is set, then the nested start overwrites it with Start. HUD first:
// Start is set, then the tutorial event arrives last and leaves Tutorial.
INSTANTIATE_TEST_SUITE_P(Orders, TutorialNoneOrder,
                         ::testing::Values(OrderCase{"StateHolderFirst", true, GameStates::Start},
                                           OrderCase{"HudFirst", false, GameStates::Tutorial}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
