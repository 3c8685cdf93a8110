// A win counts the moment it is won: a player who leaves the win card by
// Levels (or closes the game under it) finds the next level open on the map
// and in the title's Play, after a restart too; Next after a replay goes on
// to the furthest level; the win card's Replay plays the level again and
// keeps the win. Played through the real cards' buttons, on a save file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/database.h"
#include "platform/storage/sqlite_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "shell/title_screen.h"
#include "tests/platform/storage/scratch_files.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::TestLevel;

// Seven levels told apart by their rows; the player stands on the fifth (index 4).
class WinProgress : public ::testing::Test {
 protected:
  platform::scratch::TempDir dir;
  std::ostringstream errors;
  std::unique_ptr<platform::Database> database;
  std::unique_ptr<platform::SqliteSettings> store;
  std::unique_ptr<GameRig> rig;

  // A launch of the game on the save file: a new engine on what the last one left.
  void Launch(int firstScene) {
    rig.reset();
    store.reset();
    database = platform::Database::Open(dir.path() / "settings.db", errors);
    ASSERT_NE(database, nullptr);
    store = std::make_unique<platform::SqliteSettings>(*database);
    GameRig::Options o;
    for (int rows : {6, 7, 8, 6, 7, 8, 6}) o.levels.push_back(TestLevel(rows, 5, 10));
    o.store = store.get();
    o.firstScene = firstScene;
    if (!store->HasKey("level")) {
      o.prepare = [](platform::Settings& s) {
        s.SetInt("level", 4);
        s.SetInt("currentLevel", 4);
        s.SetInt("FirstTutorial", 1);
        s.SetInt("SecondTutorial", 1);
      };
    }
    rig = std::make_unique<GameRig>(o);
    rig->Frames(1);
  }
  void TearDown() override {
    rig.reset();
    store.reset();
  }

  int SceneShown() const { return rig->engine->activeScene()->buildIndex(); }
  CanvasController& Hud() { return rig->hud(); }
  int Rows() { return rig->board().PlayedLevel().row; }
  // The object of that name that is up on the screen (both cards have a LevelsButton).
  platform::GameObject* Shown(const std::string& name, platform::GameObject* under = nullptr) {
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() != name || !o->activeInHierarchy()) continue;
      for (platform::GameObject* p = o.get(); p; p = p->parent()) {
        if (!under || p == under) return o.get();
      }
    }
    return nullptr;
  }
  // A finger's tap on the button, then frames for the scene load it asks for.
  void Tap(platform::GameObject* button) {
    ASSERT_NE(button, nullptr);
    const platform::Vector2 at =
        button->GetComponent<platform::RectTransform>()->screenRect().center();
    rig->backend.ScheduleTap(static_cast<long long>(rig->engine->time().frameCount), at);
    rig->Frames(3);
  }
  void Tap(const std::string& name) {
    SCOPED_TRACE(name);
    Tap(Shown(name));
  }
  // The disc of level `index` (from 0) on the map.
  platform::GameObject* MapNode(int index) {
    return Shown("Node", Shown("Level " + std::to_string(index + 1)));
  }
  // The level is won on the clock as it stands and its win card comes up.
  void WinToTheCard() {
    rig->hub().FinishLevel(true);
    ASSERT_TRUE(rig->RunUntil([this] { return Hud().isFinishScreenDone(); }));
    rig->Frames(30);  // the stars settle
  }
};

TEST_F(WinProgress, AWinLeftByLevelsOpensTheNextLevelOnTheMapAndInPlayAfterARestart) {
  Launch(kGameSceneIndex);
  ASSERT_EQ(Hud().Level(), 4);
  WinToTheCard();
  Tap("LevelsButton");
  ASSERT_EQ(SceneShown(), kLevelMapSceneIndex);
  EXPECT_EQ(rig->map().progress().current, 5);
  EXPECT_TRUE(MapNode(5)->GetComponent<platform::Button>()->interactable);
  EXPECT_FALSE(MapNode(6)->GetComponent<platform::Button>()->interactable);
  // The rules' progress waits for a Next; the win is kept beside it.
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(store->GetInt("currentLevel"), 4);

  Launch(kTitleSceneIndex);
  ASSERT_EQ(SceneShown(), kTitleSceneIndex);
  EXPECT_EQ(rig->title().progress().current, 5);
  EXPECT_EQ(Shown("PlayLevel")->GetComponent<platform::UIText>()->text, "Level 6 of 7");
  Tap("LevelsButton");
  ASSERT_EQ(SceneShown(), kLevelMapSceneIndex);
  EXPECT_TRUE(MapNode(5)->GetComponent<platform::Button>()->interactable);

  Launch(kTitleSceneIndex);
  Tap("PlayButton");
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_FALSE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(Hud().CurrentLevel(), 5);
  EXPECT_EQ(Rows(), 8);
  // Playing on took the Next the win was owed, once.
  EXPECT_EQ(store->GetInt("level"), 5);
  EXPECT_EQ(store->GetInt("currentLevel"), 5);
}

TEST_F(WinProgress, NextAfterAReplayPickedOnTheMapGoesToTheFurthestLevel) {
  Launch(kGameSceneIndex);
  WinToTheCard();
  Tap("LevelsButton");
  Tap(MapNode(2));
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  ASSERT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 2);
  WinToTheCard();
  Tap("NextButton");
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_FALSE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(Rows(), 8);
  EXPECT_EQ(store->GetInt("level"), 5);
  EXPECT_EQ(store->GetInt("currentLevel"), 5);
}

TEST_F(WinProgress, ReplayOnTheWinCardPlaysTheLevelAgainAndKeepsTheWin) {
  Launch(kGameSceneIndex);
  WinToTheCard();
  ASSERT_NE(Shown("ReplayButton"), nullptr);
  Tap("ReplayButton");
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 4);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(Hud().playPanel().levelInfo->text, "Level 5 of 7");
  EXPECT_EQ(store->GetInt("level"), 4);

  // Lost this time, and tried again: still the replay, the win still counted.
  rig->hub().FinishLevel(false);
  ASSERT_TRUE(rig->RunUntil([this] { return Hud().isFinishScreenDone(); }));
  Tap("RestartButton");
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 4);
  WinToTheCard();
  Tap("ReplayButton");
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 4);

  WinToTheCard();
  Tap("NextButton");
  EXPECT_FALSE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(store->GetInt("currentLevel"), 5);
}

// A finger's tap and the Enter key landing in one frame: only the first way out acts. Two Nexts
// skipped a level never played; Next with Replay moved the progress under a replay.
TEST_F(WinProgress, TwoPressesOnTheWinCardInOneFrameActOnce) {
  Launch(kGameSceneIndex);
  WinToTheCard();
  const auto tapWithEnter = [this](const std::string& name) {
    platform::GameObject* button = Shown(name);
    ASSERT_NE(button, nullptr) << name;
    const auto frame = static_cast<long long>(rig->engine->time().frameCount);
    rig->backend.ScheduleTap(
        frame, button->GetComponent<platform::RectTransform>()->screenRect().center());
    rig->backend.ScheduleKey(frame + 1, platform::Key::Enter);
    rig->Frames(4);
  };
  tapWithEnter("NextButton");
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(store->GetInt("level"), 5);
  EXPECT_EQ(store->GetInt("currentLevel"), 5);

  WinToTheCard();
  tapWithEnter("ReplayButton");
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(store->GetInt("level"), 5);
  EXPECT_EQ(store->GetInt("currentLevel"), 5);
}

// At the cap of the levels counted a win stayed owed for ever, and every load of the game scene
// (Next, Try again, a restart) took it again: a level skipped at each.
TEST_F(WinProgress, AWinAtTheCapOfTheLevelsCountedMovesOnOnce) {
  Launch(kGameSceneIndex);
  store->SetInt("currentLevel", kMaxLevelsAdvanced);
  Launch(kGameSceneIndex);
  ASSERT_EQ(Hud().CurrentLevel(), kMaxLevelsAdvanced);
  WinToTheCard();
  Tap("NextButton");
  EXPECT_EQ(Hud().Level(), 5);
  rig->hub().FinishLevel(false);
  ASSERT_TRUE(rig->RunUntil([this] { return Hud().isFinishScreenDone(); }));
  Tap("RestartButton");
  EXPECT_EQ(Hud().Level(), 5);
  EXPECT_EQ(store->GetInt("level"), 5);
}

}  // namespace
