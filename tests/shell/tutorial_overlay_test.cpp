// The tutorial overlays on the real game scene: what each type shows, the tap
// that ends it, the hand's sweep, and the help button's paused how-to-play.
#include <gtest/gtest.h>

#include <sstream>

#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;

CanvasController& Hud() { return *CanvasController::instance; }
GameStates State() { return LevelController::instance->currentGameState(); }
bool Shown(const platform::GameObject* o) { return o && o->activeInHierarchy(); }

struct OverlayRig {
  std::stringstream log;
  GameRig rig{LaterLevel(TestLevel(7, 5, 10))};
  OverlayRig() {
    rig.Frames(30);
    rig.engine->log().SetStream(&log);
    rig.engine->log().KeepOn();
  }
  // A tap on the screen's top band, where no tile lies: the board ignores it.
  void TapAway() {
    rig.backend.ScheduleTap(static_cast<long long>(rig.engine->time().frameCount), {20, 20});
    rig.Frames(2);
  }
  int Counter(int c) { return rig.settings.GetInt("Coloumn" + std::to_string(c)); }
};

TEST(TutorialOverlay, NoneLeavesNothingOnScreenAndStartsTheLevelInTheCall) {
  OverlayRig t;
  EventManager::instance->StartTutorial(TutorialTypes::None);
  EXPECT_EQ(State(), GameStates::Start);
  EXPECT_FALSE(Shown(Hud().tutorialPanel));
  EXPECT_FALSE(Shown(Hud().endlessTutorialPanel));
  EXPECT_FALSE(Shown(Hud().horizontalTutorialPanel));
}

TEST(TutorialOverlay, EndlessAndHorizontalHoldUntilATapThenStartTheLevel) {
  for (TutorialTypes type : {TutorialTypes::Endless, TutorialTypes::Horizontal}) {
    OverlayRig t;
    EventManager::instance->StartTutorial(type);
    platform::GameObject* panel =
        type == TutorialTypes::Endless ? Hud().endlessTutorialPanel : Hud().horizontalTutorialPanel;
    t.rig.Frames(120);
    EXPECT_EQ(State(), GameStates::Tutorial) << ToString(type);
    EXPECT_TRUE(Shown(panel)) << ToString(type);
    t.TapAway();
    EXPECT_EQ(State(), GameStates::Start) << ToString(type);
    EXPECT_FALSE(Shown(Hud().tutorialPanel)) << ToString(type);
    EXPECT_FALSE(Hud().horizontalMoveHandIcon) << ToString(type);
  }
}

TEST(TutorialOverlay, TheHandSweepsEachLegIn121Seconds) {
  OverlayRig t;
  EventManager::instance->StartTutorial(TutorialTypes::Horizontal);
  const float step = 400.0f / 60.0f;
  EXPECT_FLOAT_EQ(Hud().handIcon->anchoredPosition.x, -184 + step);
  // 484 units at 400 a second: 72.6 frames, so the right end in the 73rd step.
  t.rig.Frames(71);
  EXPECT_LT(Hud().handIcon->anchoredPosition.x, 300);
  t.rig.Frames(1);
  EXPECT_EQ(Hud().handIcon->anchoredPosition.x, 300);
  t.rig.Frames(73);
  EXPECT_EQ(Hud().handIcon->anchoredPosition.x, -184);
}

TEST(TutorialOverlay, TheWatchEndsAtOnceWhenTheStateIsNotTutorialAndTheOverlayStays) {
  OverlayRig t;
  Hud().StartTutorial(TutorialTypes::Endless);  // the HUD alone: the state stays Start
  t.TapAway();
  EXPECT_TRUE(Shown(Hud().endlessTutorialPanel));
  EXPECT_EQ(State(), GameStates::Start);
}

TEST(TutorialOverlay, AnUnknownTypeIsLoggedBothWhenStartedAndWhenTapped) {
  OverlayRig t;
  const auto unknown = static_cast<TutorialTypes>(7);
  Hud().StartTutorial(unknown);
  EXPECT_NE(t.log.str().find("There is not a such tutorial type\n"), std::string::npos);
  EXPECT_TRUE(Shown(Hud().tutorialPanel));
  t.log.str("");
  EventManager::instance->StartTutorial(TutorialTypes::Endless);
  LevelController::instance->currentTutorialType = unknown;
  t.TapAway();
  EXPECT_NE(t.log.str().find("There is not a such tutorial type\n"), std::string::npos);
  EXPECT_EQ(State(), GameStates::Tutorial);  // the watch goes on
}

TEST(TutorialOverlay, ADismissingTapOfAnOverlayRaisedThroughTheHubAlsoTouchesTheBoard) {
  OverlayRig t;
  EventManager::instance->StartTutorial(TutorialTypes::Endless);
  t.rig.Frames(5);
  const int before = t.Counter(2);
  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_EQ(State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), before + 1);
}

TEST(HowToPlay, TheHelpButtonPausesTheClockAndTheBoardAndSwallowsItsDismissingTap) {
  OverlayRig t;
  // With the board idle, the tap that ends the help lands on a column and reaches no board.
  // (The middle column: the card's page buttons lie over the outer ones.)
  const int idle = t.Counter(2);
  Hud().ShowHowToPlay();
  t.rig.Frames(5);
  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_EQ(State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), idle);
  EXPECT_FALSE(t.rig.input().IsInputLocked());

  // A bead on its way when the help goes up stays where it is.
  t.rig.TapColumn(1);
  t.rig.Frames(3);
  Pomelo::ColorHandler* falling = t.rig.board().Beads().back();
  const int counted = t.Counter(2);
  Hud().ShowHowToPlay();
  EXPECT_TRUE(Hud().isHowToPlayUp());
  EXPECT_EQ(State(), GameStates::Tutorial);
  const float clock = Hud().timer;
  const platform::Vector3 at = falling->transform().position();
  t.rig.Frames(240);
  EXPECT_EQ(Hud().timer, clock);
  EXPECT_EQ(falling->transform().position(), at);
  EXPECT_FALSE(falling->isInitialDropCompleted);
  EXPECT_TRUE(Shown(Hud().endlessTutorialPanel));

  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_FALSE(Hud().isHowToPlayUp());
  EXPECT_EQ(State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), counted);
  // Everything goes on: the clock counts and the bead lands.
  t.rig.Frames(60);
  EXPECT_GT(Hud().timer, clock);
  EXPECT_TRUE(falling->isInitialDropCompleted);
}

}  // namespace
