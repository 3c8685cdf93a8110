// The level map on the real scenes: which levels are reached, what a tap on a
// node plays, replays that leave the stored progress alone, the map opening
// scrolled to the current level, and the records a win leaves behind.
#include "shell/level_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/level_map_scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/map_unlock.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"

namespace {

using testing_support::GameRig;
using testing_support::TestLevel;

// The progress a test begins with. level is an index from 0 into the set, while advanced may run
// past the set's end, as in Open(3, 8) with five levels.
struct Stored {
  int level = 0;
  int advanced = 0;  // "currentLevel"
  std::vector<int> stars;
};

void Store(platform::Settings& s, const Stored& stored) {
  s.SetInt("level", stored.level);
  s.SetInt("currentLevel", stored.advanced);
  // The map has shown the stored level open: it opens without a level opening.
  s.SetInt(kMapOpenedKey, stored.level);
  s.SetInt("FirstTutorial", 1);
  s.SetInt("SecondTutorial", 1);
  for (std::size_t i = 0; i < stored.stars.size(); ++i) {
    // A zero writes no key at all, so {3, 0, 1} stores Stars0 and Stars2 and leaves level 1
    // without a record.
    if (stored.stars[i] > 0) s.SetInt("Stars" + std::to_string(i), stored.stars[i]);
  }
}

// A set of five levels told apart by their rows (6, 7, 8, 6, 7), opened on the map.
class LevelMapTest : public ::testing::Test {
 protected:
  // Null until a test calls Open or makes its own rig; the helpers below dereference it unchecked.
  std::unique_ptr<GameRig> rig;

  void Open(int level, int advanced, std::vector<int> stars = {},
            std::vector<Pomelo::Level> levels = Five()) {
    const Stored stored{level, advanced, std::move(stars)};
    GameRig::Options o;
    o.levels = std::move(levels);
    // Captures the stored values by copy, so the callback does not depend on this function's
    // locals.
    o.prepare = [stored](platform::Settings& s) { Store(s, stored); };
    o.firstScene = kLevelMapSceneIndex;
    rig = std::make_unique<GameRig>(o);
    rig->Frames(1);
  }
  static std::vector<Pomelo::Level> Five() {
    std::vector<Pomelo::Level> levels;
    // Levels 0 and 3 both have 6 rows, and 1 and 4 both have 7, so a row count alone does not name
    // a level; the replay test checks Level() beside it.
    for (int rows : {6, 7, 8, 6, 7}) levels.push_back(TestLevel(rows, 5, 10));
    return levels;
  }
  int SceneShown() const { return rig->engine->activeScene()->buildIndex(); }
  // Returns the first object of that name which has `under` among its ancestors or is `under`
  // itself. With `under` null the whole scene is searched, and the first name match wins.
  platform::GameObject* Find(const std::string& name, platform::GameObject* under = nullptr) {
    for (const auto& o : rig->engine->activeScene()->objects()) {
      if (o->name() != name) continue;
      for (platform::GameObject* p = o.get(); p; p = p->parent()) {
        if (!under || p == under) return o.get();
      }
    }
    return nullptr;
  }
  // The disc of level `index` (from 0), which is its button.
  platform::GameObject* Node(int index) {
    // Every level has a child called "Node", so the search is narrowed to the parent, whose name
    // counts from 1: index 0 is under "Level 1".
    return Find("Node", Find("Level " + std::to_string(index + 1)));
  }
  platform::Vector2 Centre(platform::GameObject* o) {
    return o->GetComponent<platform::RectTransform>()->screenRect().center();
  }
  // Input is scheduled by absolute frame number, so events are placed relative to this value.
  long long Frame() const { return static_cast<long long>(rig->engine->time().frameCount); }
  // A touch that goes down and lifts at once, then frames for a load it asks for.
  void Tap(platform::Vector2 at) {
    rig->backend.ScheduleTap(Frame(), at);
    rig->Frames(3);
  }
  CanvasController& Hud() { return rig->hud(); }
  int Rows() { return rig->board().PlayedLevel().row; }
  // Won on the clock as it stands, well inside three stars.
  void Win() {
    rig->hub().FinishLevel(true);
    rig->Frames(1);
  }
  // Raises the button's event on the hub directly, without a touch, so it works whether or not
  // that button is on screen. The two frames leave room for the reload that follows.
  void Press(void (EventManager::*button)()) {
    (rig->hub().*button)();
    rig->Frames(2);
  }
};

TEST_F(LevelMapTest, TheLevelsReachedArePlayableAndTheRestLocked) {
  Open(2, 2, {3, 1});
  ASSERT_EQ(SceneShown(), kLevelMapSceneIndex);
  const MapProgress& p = rig->map().progress();
  EXPECT_EQ(p.current, 2);
  EXPECT_EQ(p.furthest, 2);
  // One digit for each level in the set: the two stored values, then zeros for the three levels
  // with no record.
  EXPECT_EQ(p.StarDigits(), "31000");
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(Node(i), nullptr) << i;
    // Level 2 itself is open although it has no stars yet; 3 and 4 are locked.
    EXPECT_EQ(Node(i)->GetComponent<platform::Button>()->interactable, i <= 2) << i;
    EXPECT_EQ(Find("Number", Node(i))->GetComponent<platform::UIText>()->text,
              std::to_string(i + 1));
  }
}

TEST_F(LevelMapTest, ATapOnALockedLevelDoesNothing) {
  Open(2, 2);
  Tap(Centre(Node(3)));
  EXPECT_EQ(SceneShown(), kLevelMapSceneIndex);
  rig->map().PlayLevel(4);  // as a button would, were it pressed
  rig->Frames(2);
  EXPECT_EQ(SceneShown(), kLevelMapSceneIndex);
  // Neither the tap on index 3 nor the direct call for index 4 got through, so the lock is not
  // just a matter of the button being disabled.
  EXPECT_EQ(rig->settings.GetInt("level"), 2);
}

TEST_F(LevelMapTest, AnEarlierLevelPlaysWithoutMovingTheProgressAndNextReturnsToTheFurthest) {
  Open(3, 3, {3, 2, 1});
  Tap(Centre(Node(1)));
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 1);
  EXPECT_EQ(Rows(), 7);
  // The label counts from 1, so index 1 reads as level 2.
  EXPECT_EQ(Hud().playPanel().levelInfo->text, "Level 2 of 5");
  // Try again plays the replay again.
  Press(&EventManager::ClickRestartButton);
  EXPECT_EQ(Hud().Level(), 1);
  EXPECT_TRUE(Hud().isReplay());

  Win();  // three stars: better than the two kept
  EXPECT_EQ(rig->settings.GetInt("Stars1"), 3);
  // Compared exactly: the stored time has to be the very value the HUD shows, not a rounded one.
  EXPECT_EQ(rig->settings.GetFloat("BestSeconds1"), Hud().seconds());
  EXPECT_EQ(rig->settings.GetInt("level"), 3);
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), 3);

  // Next after a replay goes to the stored level 3, not to level 2 which follows the one replayed,
  // and both progress keys keep their values.
  Press(&EventManager::ClickNextButton);
  EXPECT_FALSE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 3);
  EXPECT_EQ(Hud().CurrentLevel(), 3);
  EXPECT_EQ(Rows(), 6);
  EXPECT_EQ(Hud().playPanel().levelInfo->text, "Level 4 of 5");
  EXPECT_EQ(rig->settings.GetInt("level"), 3);
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), 3);
}

TEST_F(LevelMapTest, TheCurrentLevelPlaysAsTheProgressAndNextMovesItOn) {
  Open(3, 3);
  Tap(Centre(Node(3)));
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  EXPECT_FALSE(Hud().isReplay());
  Win();
  Press(&EventManager::ClickNextButton);
  EXPECT_EQ(Hud().Level(), 4);
  // Unlike after a replay, Next moves both keys from 3 to 4 here.
  EXPECT_EQ(rig->settings.GetInt("level"), 4);
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), 4);
}

TEST_F(LevelMapTest, PastTheLastLevelEveryLevelIsReachedAndNextReturnsToTheLoop) {
  // Five levels loop back to the third (index 2); eight levels advanced.
  Open(3, 8);
  // Eight levels advanced is more than the set holds, so the furthest is capped at the last index,
  // 4.
  EXPECT_EQ(rig->map().progress().furthest, 4);
  Tap(Centre(Node(4)));
  ASSERT_EQ(SceneShown(), kGameSceneIndex);
  // A replay is judged against the current level, 3, and not against the furthest: level 4 is
  // ahead of the current one and still counts as a replay.
  EXPECT_TRUE(Hud().isReplay());
  EXPECT_EQ(Hud().Level(), 4);
  Win();
  Press(&EventManager::ClickNextButton);
  EXPECT_EQ(Hud().Level(), 3);
  // The count of levels advanced stays at 8, since the win was on a replay.
  EXPECT_EQ(Hud().CurrentLevel(), 8);
}

TEST_F(LevelMapTest, ADragThatStartsOnALevelScrollsThePathAndPlaysNothing) {
  Open(10, 10, {}, {});  // the shipped set, taller than any screen
  auto* scroll = rig->engine->activeScene()->FindObjectOfType<platform::ScrollView>();
  const float before = scroll->offset();
  // Node 10 is the current level and so can be played; a press and release there without the drag
  // would leave the map.
  const platform::Vector2 at = Centre(Node(10));
  const long long f = Frame();
  rig->backend.SchedulePress(f, 0, at);
  for (int i = 1; i <= 10; ++i)
    rig->backend.ScheduleMove(f + i, 0, at + platform::Vector2{0, 30.0f * i});
  rig->backend.ScheduleRelease(f + 11, 0, at + platform::Vector2{0, 300});
  // The release falls on frame f + 11, so 14 frames take in the whole gesture and a little of what
  // follows it.
  rig->Frames(14);
  EXPECT_EQ(SceneShown(), kLevelMapSceneIndex);
  // A finger moving down the screen brings the earlier levels into view: back toward the top
  // of the path is less offset. The drag follows the finger past the threshold, then glides.
  EXPECT_LT(scroll->offset(), before - 200);
}

TEST_F(LevelMapTest, EscapeGoesBackToTheTitle) {
  Open(2, 2);
  rig->backend.ScheduleKey(Frame(), platform::Key::Escape);
  rig->Frames(2);
  EXPECT_EQ(SceneShown(), kTitleSceneIndex);
}

// The pause card's Levels leaves the level where it stands for the map; the
// progress stays as it was.
TEST_F(LevelMapTest, ThePauseCardOpensTheMap) {
  // Built by hand because Open starts on the map, and this test has to begin in a level that can
  // be paused.
  GameRig::Options o;
  o.levels = Five();
  o.prepare = [](platform::Settings& s) { Store(s, {3, 3, {}}); };
  rig = std::make_unique<GameRig>(o);
  rig->Frames(5);
  rig->backend.ScheduleKey(Frame(), platform::Key::Escape);
  rig->Frames(1);
  ASSERT_TRUE(rig->engine->activeScene()->paused());
  platform::GameObject* levels = Find("LevelMapButton");
  ASSERT_NE(levels, nullptr);
  levels->GetComponent<platform::Button>()->Click();
  rig->Frames(2);
  ASSERT_EQ(SceneShown(), kLevelMapSceneIndex);
  EXPECT_EQ(rig->map().progress().current, 3);
  EXPECT_EQ(rig->settings.GetInt("level"), 3);
}

struct OpenedAt {
  const char* name;
  int level;
};
using testing_support::PrintTo;

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from LevelMapTest.
class TheMapOpens : public LevelMapTest, public ::testing::WithParamInterface<OpenedAt> {};

TEST_P(TheMapOpens, WithTheCurrentLevelInView) {
  Open(GetParam().level, GetParam().level, {}, {});
  const platform::Rect view = rig->engine->activeScene()
                                  ->FindObjectOfType<platform::ScrollView>()
                                  ->GetComponent<platform::RectTransform>()
                                  ->screenRect();
  const platform::Rect node =
      Node(GetParam().level)->GetComponent<platform::RectTransform>()->screenRect();
  // Two opposite corners inside the view put the whole disc inside it, not just its centre.
  EXPECT_TRUE(view.Contains(node.min()) && view.Contains(node.min() + node.size()))
      << GetParam().name;
  // Away from the path's ends it is in the middle.
  if (GetParam().level == 10) {
    EXPECT_NEAR(node.center().y, view.center().y, 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, TheMapOpens,
                         ::testing::Values(OpenedAt{"First", 0}, OpenedAt{"Middle", 10},
                                           OpenedAt{"Last", 20}),
                         [](const auto& test) { return std::string(test.param.name); });

// Settings to write and the two indices, both from 0, that should be read back. An empty store
// stands for settings with nothing in them.
struct ProgressCase {
  const char* name;
  std::function<void(platform::Settings&)> store;
  int current, furthest;
};

class StoredProgress : public ::testing::TestWithParam<ProgressCase> {};

// Five levels that loop back to the third.
TEST_P(StoredProgress, GivesTheCurrentAndTheFurthestLevel) {
  platform::MemorySettings settings;
  // FirstLaunch passes nullptr, and calling an empty std::function would throw.
  if (GetParam().store) GetParam().store(settings);
  const MapProgress p = ReadMapProgress(settings, {5, 4, 2});
  EXPECT_EQ(p.current, GetParam().current);
  EXPECT_EQ(p.furthest, GetParam().furthest);
  // There is a record for each level of the set, even where no stars were ever stored.
  EXPECT_EQ(p.records.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredProgress,
                         ::testing::Values(ProgressCase{"FirstLaunch", nullptr, 0, 0},
                                           ProgressCase{"Midway",
                                                        [](auto& s) {
                                                          s.SetInt("level", 3);
                                                          s.SetInt("currentLevel", 3);
                                                        },
                                                        3, 3},
                                           ProgressCase{"PastTheLoop",
                                                        [](auto& s) {
                                                          s.SetInt("level", 2);
                                                          // Nine advanced is capped at the last index, 4,
                                                          // while the current level stays at the stored 2.
                                                          s.SetInt("currentLevel", 9);
                                                        },
                                                        2, 4},
                                           ProgressCase{
                                               "ALevelOutsideTheSetIsTheOneAfterTheRecords",
                                               [](auto& s) {
                                                 // 99 is outside 0 to 4, so the records decide: only
                                                 // level 0 has stars, which makes level 1 the current
                                                 // one.
                                                 s.SetInt("level", 99);
                                                 s.SetInt("currentLevel", 1);
                                                 s.SetInt("Stars0", 2);
                                               },
                                               1, 1},
                                           ProgressCase{"AWinNotFollowedByNextCountsAtOnce",
                                                        [](auto& s) {
                                                          s.SetInt("level", 3);
                                                          s.SetInt("currentLevel", 3);
                                                          // One past the stored level 3, as a win leaves it
                                                          // before Next is pressed; the map already takes 4 as
                                                          // current.
                                                          s.SetInt("furthestLevel", 4);
                                                        },
                                                        4, 4},
                                           ProgressCase{"AWinOnTheLastLevelContinuesAtTheLoop",
                                                        [](auto& s) {
                                                          s.SetInt("level", 4);
                                                          s.SetInt("currentLevel", 4);
                                                          // One past level 4 would be index 5, which the set
                                                          // does not have, so current loops back to 2 while
                                                          // the furthest stays at 4.
                                                          s.SetInt("furthestLevel", 5);
                                                        },
                                                        2, 4},
                                           ProgressCase{"AFurthestLevelPastOneWinReachesNoFurther",
                                                        [](auto& s) {
                                                          s.SetInt("level", 1);
                                                          s.SetInt("currentLevel", 1);
                                                          // The largest int is far more than one past level 1,
                                                          // so it is ignored altogether and does not even open
                                                          // level 2. Adding one to it would overflow.
                                                          s.SetInt("furthestLevel", 2147483647);
                                                        },
                                                        1, 1},
                                           ProgressCase{"LevelsAdvancedBelowZeroReachNoFurther",
                                                        [](auto& s) {
                                                          s.SetInt("level", 1);
                                                          // A negative count does not pull the furthest below
                                                          // the current level, which stays open at 1.
                                                          s.SetInt("currentLevel", -7);
                                                        },
                                                        1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// The records on the HUD's side: a level won keeps its stars and time, and a
// slower play of it later lowers neither.
TEST(WinRecords, AWinKeepsItsStarsAndTimeAndALaterWorsePlayLowersNeither) {
  GameRig rig(testing_support::LaterLevel(TestLevel(7, 6, 12)));  // 3 stars to 30 s, 2 to 60 s
  // Won once the play clock has run `seconds` more (the board left alone meanwhile).
  auto win = [&](int seconds) {
    // Play runs at 60 frames to the second: win(20) runs 1200 frames, and the check below finds
    // the clock within 0.1 s of 20.
    rig.Frames(seconds * 60);
    rig.hub().FinishLevel(true);
    rig.Frames(1);
    return rig.hud().seconds();
  };
  const float fastSeconds = win(20);
  ASSERT_NEAR(fastSeconds, 20.0f, 0.1f);
  const LevelRecord fast{3, fastSeconds};
  // Exact equality works because win returns the HUD's own seconds, the same value the record was
  // made from.
  EXPECT_EQ(ReadLevelRecord(rig.settings, 0), fast);
  rig.hub().ClickRestartButton();
  rig.Frames(2);
  ASSERT_EQ(rig.hud().result(), std::nullopt);  // a fresh level
  // 61 seconds is just past the two-star limit of 60, so this win earns one star and is worse than
  // the first in both stars and time.
  const float slow = win(61);
  ASSERT_EQ(rig.hud().result()->stars, 1);
  ASSERT_GT(slow, fastSeconds);
  EXPECT_EQ(ReadLevelRecord(rig.settings, 0), fast);
  rig.hub().ClickRestartButton();
  rig.Frames(2);
  // A lost level must leave the record alone as well.
  rig.hub().FinishLevel(false);
  rig.Frames(1);
  EXPECT_EQ(ReadLevelRecord(rig.settings, 0), fast);
}

}  // namespace
