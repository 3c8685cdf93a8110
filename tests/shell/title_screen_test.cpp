// The title card: Play continues at the stored level (letting go of a replay
// picked on the map), Levels opens the map, Enter plays, Settings opens the
// settings card over it, and Escape closes that card or ends the game.
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "shell/canvas_controller.h"
#include "shell/level_map.h"
#include "shell/settings_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::TestLevel;

// Starts the game on its title scene with three levels and stored progress at the last of them,
// then moves between scenes as a player would and checks where each choice leads. Buttons are
// found by object name and clicked directly, while keys go through the input backend. Scene
// changes need frames to take effect, so the helpers run some after each action, before the test
// looks at the scene.
class TitleTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameRig> rig;

  void Open() {
    GameRig::Options o;
    for (int rows : {6, 7, 8}) o.levels.push_back(TestLevel(rows, 5, 10));
    o.prepare = [](platform::Settings& s) {
      // Levels count from 0, so 2 is the last of the three and level 0 can be picked as a replay.
      s.SetInt("level", 2);
      s.SetInt("currentLevel", 2);
      s.SetInt("FirstTutorial", 1);
      s.SetInt("SecondTutorial", 1);
    };
    o.firstScene = kTitleSceneIndex;
    rig = std::make_unique<GameRig>(o);
  }
  int SceneShown() const { return rig->engine->activeScene()->buildIndex(); }
  // Gives null when no object has the name, and also when the first one that has it carries no
  // button.
  platform::Button* ButtonNamed(const std::string& name) {
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() == name) return o->GetComponent<platform::Button>();
    }
    return nullptr;
  }
  void Escape() {
    rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount),
                             platform::Key::Escape);
    rig->Frames(1);
  }
  void Click(const std::string& name) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the next line from
    // using a null button.
    ASSERT_NE(ButtonNamed(name), nullptr) << name;
    ButtonNamed(name)->Click();
    rig->Frames(2);
  }
};

TEST_F(TitleTest, PlayContinuesAtTheStoredLevelAndLetsGoOfAReplay) {
  Open();
  ASSERT_EQ(SceneShown(), kTitleSceneIndex);
  EXPECT_EQ(rig->title().progress().current, 2);
  Click("LevelsButton");
  ASSERT_EQ(SceneShown(), kLevelMapSceneIndex);
  rig->map().PlayLevel(0);
  rig->Frames(2);
  ASSERT_TRUE(rig->hud().isReplay());

  rig->engine->LoadScene(kTitleSceneIndex);  // as the map's back button does, after a replay
  rig->Frames(1);
  Click("PlayButton");
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_FALSE(rig->hud().isReplay());
  // The replay was of level 0, so a 2 here shows that Play went back to the stored progress.
  EXPECT_EQ(rig->hud().Level(), 2);
}

TEST_F(TitleTest, EnterPlays) {
  Open();
  rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount),
                           platform::Key::Enter);
  // One frame takes the key; the others leave time for the scene to change.
  rig->Frames(3);
  EXPECT_EQ(SceneShown(), kGameSceneIndex);
}

TEST_F(TitleTest, SettingsOpensOverTheTitleAndEscapeClosesItThenEndsTheGame) {
  Open();
  Click("SettingsButton");
  auto* settings = rig->engine->activeScene()->FindObjectOfType<SettingsController>(true);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isOpen());
  EXPECT_EQ(SceneShown(), kTitleSceneIndex);

  Escape();
  EXPECT_FALSE(settings->isOpen());
  EXPECT_EQ(SceneShown(), kTitleSceneIndex);
  // Written out instead of calling Escape(), because the test needs RunFrame's own result: false
  // means that the game has ended.
  rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount),
                           platform::Key::Escape);
  EXPECT_FALSE(rig->engine->RunFrame());
}

}  // namespace
