// Steps that cannot be undone ask once, through real taps and keys: the pause card's Restart
// level, Levels and Quit ask "Leave this level?", Escape on the title asks "Quit Pomelo?"; staying
// is what Enter and Escape do, and closing the window still quits at once.
#include "shell/confirmation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level_map_scene.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "shell/level_map.h"
#include "shell/pause_controller.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"

namespace {

using testing_support::GameRig;
using testing_support::TestLevel;

// A game or title scene driven by real input.
struct Player {
  std::unique_ptr<GameRig> rig;

  explicit Player(int firstScene) {
    GameRig::Options o = testing_support::LaterLevel(TestLevel(7, 5, 10));
    o.levels = {TestLevel(7, 5, 10), TestLevel(7, 5, 10)};
    o.firstScene = firstScene;
    rig = std::make_unique<GameRig>(o);
    rig->Frames(30);
  }
  long long Frame() const { return static_cast<long long>(rig->engine->time().frameCount); }
  platform::Scene& Scene() const { return *rig->engine->activeScene(); }
  void Key(platform::Key key) {
    rig->backend.ScheduleKey(Frame(), key);
    rig->Frames(1);
  }
  // The button of that name shown now (the fail card has a hidden RestartButton of its own).
  platform::Button* Named(const std::string& name) const {
    for (auto* b : Scene().FindObjectsOfType<platform::Button>()) {
      if (b->gameObject().name() == name) return b;
    }
    return nullptr;
  }
  // A finger on the middle of the button as the screen shows it: down, up, a frame to spare.
  void Tap(const std::string& name) {
    platform::Button* b = Named(name);
    ASSERT_NE(b, nullptr) << name << " is not shown";
    const platform::Rect r = b->gameObject().GetComponent<platform::RectTransform>()->screenRect();
    rig->backend.ScheduleTap(Frame(), {r.x + r.width / 2, r.y + r.height / 2});
    rig->Frames(3);
  }
  Confirmation& Question() const { return *Scene().FindObjectOfType<Confirmation>(true); }
  bool Asking(const std::string& question) const {
    const Confirmation& q = Question();
    return q.isOpen() && q.card->activeInHierarchy() && q.questionText->text == question;
  }
};

struct LeaveCase {
  const char* name;
  const char* button;
  const char* go;  // the word on the button that leaves
};
using testing_support::PrintTo;

class LeaveThisLevel : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveThisLevel, AsksOnceAndEnterOrEscapeStaysOnTheLevel) {
  const LeaveCase& c = GetParam();
  Player p(kGameSceneIndex);
  PauseController& pause = p.rig->game().pause;
  p.rig->TapColumn(2);
  p.rig->Frames(2);
  const int counted = p.rig->settings.GetInt("Coloumn2");
  const std::size_t reports = p.rig->analytics.reports().size();
  p.Key(platform::Key::Escape);
  ASSERT_TRUE(pause.isPaused());

  for (platform::Key stay : {platform::Key::Escape, platform::Key::Enter}) {
    p.Tap(c.button);
    ASSERT_TRUE(p.Asking("Leave this level?"));
    EXPECT_EQ(p.Question().goText->text, c.go);
    EXPECT_TRUE(p.Scene().paused());
    p.Key(stay);
    EXPECT_FALSE(p.Question().isOpen());
    // Back on the pause card, the level as it stood.
    EXPECT_TRUE(pause.isPaused());
    EXPECT_TRUE(pause.pauseCard->activeInHierarchy());
    EXPECT_EQ(p.rig->settings.GetInt("Coloumn2"), counted);
    EXPECT_EQ(p.rig->analytics.reports().size(), reports);
  }
  // The Stay button by a tap, and a tap on the dim around the card, which is no answer.
  p.Tap(c.button);
  p.rig->backend.ScheduleTap(p.Frame(), {10, 10});
  p.rig->Frames(3);
  EXPECT_TRUE(p.Asking("Leave this level?"));
  p.Tap("StayButton");
  EXPECT_FALSE(p.Question().isOpen());
  EXPECT_TRUE(pause.isPaused());

  p.Tap(c.button);
  p.Tap("GoButton");
  if (std::string(c.button) == "QuitButton") {
    EXPECT_FALSE(p.rig->engine->RunFrame());
  } else if (std::string(c.button) == "LevelMapButton") {
    p.rig->Frames(2);
    EXPECT_NE(content::LevelMapSceneOf(p.Scene()), nullptr);
  } else {
    // A fresh load of the level: a game-started report and the counters made anew.
    EXPECT_EQ(p.rig->analytics.reports().size(), reports + 1);
    EXPECT_EQ(p.rig->settings.GetInt("Coloumn2"), counted - 1);
    EXPECT_FALSE(p.Scene().paused());
    EXPECT_FALSE(p.Question().isOpen());
  }
}

INSTANTIATE_TEST_SUITE_P(PauseCard, LeaveThisLevel,
                         ::testing::Values(LeaveCase{"Restart", "RestartButton", "Restart"},
                                           LeaveCase{"Levels", "LevelMapButton", "Levels"},
                                           LeaveCase{"Quit", "QuitButton", "Quit"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(QuitPomelo, EscapeOnTheTitleAsksAndEnterOrEscapeStays) {
  Player p(kTitleSceneIndex);
  p.Key(platform::Key::Escape);
  ASSERT_TRUE(p.Asking("Quit Pomelo?"));
  p.Key(platform::Key::Escape);
  EXPECT_FALSE(p.Question().isOpen());
  EXPECT_TRUE(p.rig->engine->RunFrame());
  // Enter, which plays from the bare title, answers the question instead.
  p.Key(platform::Key::Escape);
  p.Key(platform::Key::Enter);
  p.rig->Frames(2);
  EXPECT_FALSE(p.Question().isOpen());
  EXPECT_EQ(p.Scene().buildIndex(), kTitleSceneIndex);
  p.Key(platform::Key::Escape);
  p.Tap("StayButton");
  EXPECT_FALSE(p.Question().isOpen());
  EXPECT_EQ(p.Scene().buildIndex(), kTitleSceneIndex);

  p.Key(platform::Key::Escape);
  p.Tap("GoButton");
  EXPECT_FALSE(p.rig->engine->RunFrame());
}

struct CloseCase {
  const char* name;
  int scene;
};

class ClosingTheWindow : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheWindow, QuitsAtOnceWithAQuestionOpen) {
  Player p(GetParam().scene);
  p.Key(platform::Key::Escape);
  if (GetParam().scene == kGameSceneIndex) p.Tap("QuitButton");
  ASSERT_TRUE(p.Question().isOpen());
  p.rig->TapColumn(1);  // no matter what the frame holds
  p.rig->backend.RequestQuit();
  EXPECT_FALSE(p.rig->engine->RunFrame());
}

INSTANTIATE_TEST_SUITE_P(Scenes, ClosingTheWindow,
                         ::testing::Values(CloseCase{"Level", kGameSceneIndex},
                                           CloseCase{"Title", kTitleSceneIndex}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
