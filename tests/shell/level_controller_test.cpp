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
  void OnTutorial(TutorialTypes t) {
    if (t == TutorialTypes::None) EventManager::instance->StartLevel();
  }

 protected:
  void Awake() override {
    EventManager::instance->AddOnStartTutorial(
        Listener<TutorialTypes>::Of<&TutorialRelay::OnTutorial>(this));
  }
};

struct Built {
  LevelController* states = nullptr;
  GameStates seenAtCreation = GameStates::Finish;
};

// A probe made after the state holder, to read the state before any first frame.
class CreationProbe : public platform::Component {
 public:
  Built* built = nullptr;

 protected:
  void Awake() override { built->seenAtCreation = LevelController::instance->currentGameState(); }
};

TEST(LevelController, TutorialFromCreationStartAfterTheFirstFrameFinishAfterTheFinishEvent) {
  Built built;
  std::ostringstream trace;
  testing_support::EngineRig rig([&](platform::Scene& s) {
    auto& hub = s.CreateObject("hub")->AddComponent<EventManager>();
    built.states = &s.CreateObject("state")->AddComponent<LevelController>(hub);
    s.CreateObject("probe")->AddComponent<CreationProbe>().built = &built;
  });
  EXPECT_EQ(built.seenAtCreation, GameStates::Tutorial);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Start);
  EventManager::instance->FinishLevel(true);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Finish);
  EventManager::instance->StartTutorial(TutorialTypes::Horizontal);
  EXPECT_EQ(built.states->currentGameState(), GameStates::Tutorial);
  EXPECT_EQ(built.states->currentTutorialType, TutorialTypes::Horizontal);
}

TEST(LevelController, ButtonsWriteTheirLogLinesWhileTheLogIsOn) {
  std::ostringstream out;
  testing_support::EngineRig rig([](platform::Scene& s) {
    auto& hub = s.CreateObject("hub")->AddComponent<EventManager>();
    s.CreateObject("state")->AddComponent<LevelController>(hub);
  });
  rig.engine.log().SetStream(&out);
  EventManager::instance->ClickNextButton();
  EventManager::instance->ClickRestartButton();
  rig.engine.log().SetEnabled(false);
  EventManager::instance->ClickNextButton();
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
  testing_support::EngineRig rig([&](platform::Scene& s) {
    auto& hub = s.CreateObject("hub")->AddComponent<EventManager>();
    if (GetParam().stateHolderFirst) {
      states = &s.CreateObject("state")->AddComponent<LevelController>(hub);
      s.CreateObject("hud")->AddComponent<TutorialRelay>();
    } else {
      s.CreateObject("hud")->AddComponent<TutorialRelay>();
      states = &s.CreateObject("state")->AddComponent<LevelController>(hub);
    }
  });
  EventManager::instance->StartTutorial(TutorialTypes::None);
  EXPECT_EQ(states->currentGameState(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, TutorialNoneOrder,
                         ::testing::Values(OrderCase{"StateHolderFirst", true, GameStates::Start},
                                           OrderCase{"HudFirst", false, GameStates::Tutorial}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
