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
  const TutorialOverlays& Overlays() const { return rig.hud().tutorialOverlays(); }
  GameStates State() const { return rig.state().currentGameState(); }
};

TEST(TutorialOverlay, NoneLeavesNothingOnScreenAndStartsTheLevelInTheCall) {
  OverlayRig t;
  t.rig.hub().StartTutorial(TutorialTypes::None);
  EXPECT_EQ(t.State(), GameStates::Start);
  EXPECT_FALSE(Shown(t.Overlays().root));
  EXPECT_FALSE(Shown(t.Overlays().endless));
  EXPECT_FALSE(Shown(t.Overlays().horizontal));
}

TEST(TutorialOverlay, EndlessAndHorizontalHoldUntilATapThenStartTheLevel) {
  for (TutorialTypes type : {TutorialTypes::Endless, TutorialTypes::Horizontal}) {
    OverlayRig t;
    t.rig.hub().StartTutorial(type);
    platform::GameObject* panel =
        type == TutorialTypes::Endless ? t.Overlays().endless : t.Overlays().horizontal;
    t.rig.Frames(120);
    EXPECT_EQ(t.State(), GameStates::Tutorial) << ToString(type);
    EXPECT_TRUE(Shown(panel)) << ToString(type);
    t.TapAway();
    EXPECT_EQ(t.State(), GameStates::Start) << ToString(type);
    EXPECT_FALSE(Shown(t.Overlays().root)) << ToString(type);
    // The hand's sweep ends with its overlay.
    const platform::RectTransform& hand = *t.Overlays().hand;
    const float handAt = hand.anchoredPosition.x;
    t.rig.Frames(10);
    EXPECT_EQ(hand.anchoredPosition.x, handAt) << ToString(type);
  }
}

TEST(TutorialOverlay, TheHandSweepsEachLegIn121Seconds) {
  OverlayRig t;
  t.rig.hub().StartTutorial(TutorialTypes::Horizontal);
  const float step = 400.0f / 60.0f;
  EXPECT_FLOAT_EQ(t.Overlays().hand->anchoredPosition.x, -184 + step);
  // 484 units at 400 a second: 72.6 frames, so the right end in the 73rd step.
  t.rig.Frames(71);
  EXPECT_LT(t.Overlays().hand->anchoredPosition.x, 300);
  t.rig.Frames(1);
  EXPECT_EQ(t.Overlays().hand->anchoredPosition.x, 300);
  t.rig.Frames(73);
  EXPECT_EQ(t.Overlays().hand->anchoredPosition.x, -184);
}

TEST(TutorialOverlay, TheWatchEndsAtOnceWhenTheStateIsNotTutorialAndTheOverlayStays) {
  OverlayRig t;
  t.rig.hud().StartTutorial(TutorialTypes::Endless);  // the HUD alone: the state stays Start
  t.TapAway();
  EXPECT_TRUE(Shown(t.Overlays().endless));
  EXPECT_EQ(t.State(), GameStates::Start);
}

TEST(TutorialOverlay, AnUnknownTypeIsLoggedBothWhenStartedAndWhenTapped) {
  OverlayRig t;
  const auto unknown = static_cast<TutorialTypes>(7);
  t.rig.hud().StartTutorial(unknown);
  EXPECT_NE(t.log.str().find("There is not a such tutorial type\n"), std::string::npos);
  EXPECT_TRUE(Shown(t.Overlays().root));
  t.log.str("");
  t.rig.hub().StartTutorial(TutorialTypes::Endless);
  t.rig.state().currentTutorialType = unknown;
  t.TapAway();
  EXPECT_NE(t.log.str().find("There is not a such tutorial type\n"), std::string::npos);
  EXPECT_EQ(t.State(), GameStates::Tutorial);  // the watch goes on
}

TEST(TutorialOverlay, ADismissingTapOfAnOverlayRaisedThroughTheHubAlsoTouchesTheBoard) {
  OverlayRig t;
  t.rig.hub().StartTutorial(TutorialTypes::Endless);
  t.rig.Frames(5);
  const int before = t.Counter(2);
  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_EQ(t.State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), before + 1);
}

TEST(HowToPlay, TheHelpButtonPausesTheClockAndTheBoardAndSwallowsItsDismissingTap) {
  OverlayRig t;
  // With the board idle, the tap that ends the help lands on a column and reaches no board.
  // (The middle column: the card's page buttons lie over the outer ones.)
  const int idle = t.Counter(2);
  t.rig.hud().ShowHowToPlay();
  t.rig.Frames(5);
  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_EQ(t.State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), idle);
  EXPECT_FALSE(t.rig.input().IsInputLocked());

  // A bead on its way when the help goes up stays where it is.
  t.rig.TapColumn(1);
  t.rig.Frames(3);
  Pomelo::ColorHandler* falling = t.rig.board().Beads().back();
  const int counted = t.Counter(2);
  t.rig.hud().ShowHowToPlay();
  EXPECT_TRUE(t.rig.hud().isHowToPlayUp());
  EXPECT_EQ(t.State(), GameStates::Tutorial);
  const float clock = t.rig.hud().seconds();
  const platform::Vector3 at = falling->transform().position();
  t.rig.Frames(240);
  EXPECT_EQ(t.rig.hud().seconds(), clock);
  EXPECT_EQ(falling->transform().position(), at);
  EXPECT_FALSE(falling->isInitialDropCompleted());
  EXPECT_TRUE(Shown(t.Overlays().endless));

  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_FALSE(t.rig.hud().isHowToPlayUp());
  EXPECT_EQ(t.State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), counted);
  // Everything goes on: the clock counts and the bead lands.
  t.rig.Frames(60);
  EXPECT_GT(t.rig.hud().seconds(), clock);
  EXPECT_TRUE(falling->isInitialDropCompleted());
}

}  // namespace
