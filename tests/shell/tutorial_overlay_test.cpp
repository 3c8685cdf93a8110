// The tutorial overlays on the real game scene: what each type shows, the tap
// that ends it, the hand's sweep, and the help button's paused how-to-play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "content/sprite_atlas.h"
#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "game/ui/goal_line.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "shell/picture_motion.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;

// Runs the real game scene, raises the tutorial overlays and the how-to-play over it, and reads
// back what is visible, which state the game is in and what reached the board. Going through the
// hub changes the game state as well as the picture, while calling the HUD alone can leave the
// state as it was, and several tests turn on that difference. Column counters in storage tell
// whether a tap got through to the board. Later tests walk the object tree to compare the poses of
// moving pictures and to check how the help's last page is drawn.
bool Shown(const platform::GameObject* o) { return o && o->activeInHierarchy(); }

// The log is declared before the rig so that it is destroyed after it, since the engine keeps
// writing to it. It is attached only after 30 frames, which leaves the scene's start-up lines out
// of what the tests search.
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
  // The key is spelled as it is stored; correcting the spelling here would read a different key.
  int Counter(int c) { return rig.settings.GetInt("Coloumn" + std::to_string(c)); }
  const TutorialOverlays& Overlays() const { return rig.hud().tutorialOverlays(); }
  GameStates State() const { return rig.state().currentGameState(); }
};

TEST(TutorialOverlay, NoneLeavesNothingOnScreenAndStartsTheLevelInTheCall) {
  OverlayRig t;
  t.rig.hub().StartTutorial(TutorialTypes::None);
  // Checked with no frame run in between, so the state has to change inside the call itself.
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
    // Two seconds without a tap, to show that the overlay does not go away with time.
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
    // Exact equality is meant: a hand still sweeping would move by more than 6 units a frame.
    EXPECT_EQ(hand.anchoredPosition.x, handAt) << ToString(type);
  }
}

// The number in the name stands for 1.21 seconds: a leg of 484 units, from -184 to 300, at 400
// units a second.
TEST(TutorialOverlay, TheHandSweepsEachLegIn121Seconds) {
  OverlayRig t;
  t.rig.hub().StartTutorial(TutorialTypes::Horizontal);
  const float step = 400.0f / 60.0f;
  // No frame has run yet, so the first step is taken inside the StartTutorial call. The frame
  // counts below are therefore one short of the step counts.
  EXPECT_FLOAT_EQ(t.Overlays().hand->anchoredPosition.x, -184 + step);
  // 484 units at 400 a second: 72.6 frames, so the right end in the 73rd step.
  t.rig.Frames(71);
  // 72 steps cover 480 units, which puts the hand at 296.
  EXPECT_LT(t.Overlays().hand->anchoredPosition.x, 300);
  t.rig.Frames(1);
  // The 73rd step would reach about 302.7, so it is cut to exactly 300. The way back takes 73
  // whole steps in the same manner and ends on exactly -184.
  EXPECT_EQ(t.Overlays().hand->anchoredPosition.x, 300);
  t.rig.Frames(73);
  EXPECT_EQ(t.Overlays().hand->anchoredPosition.x, -184);
}

TEST(TutorialOverlay, TheWatchEndsAtOnceWhenTheStateIsNotTutorialAndTheOverlayStays) {
  OverlayRig t;
  t.rig.hud().StartTutorial(TutorialTypes::Endless);  // the HUD alone: the state stays Start
  t.TapAway();
  // With the state at Start there is no watch left to see the tap, so nothing hides the panel.
  EXPECT_TRUE(Shown(t.Overlays().endless));
  EXPECT_EQ(t.State(), GameStates::Start);
}

TEST(TutorialOverlay, AnUnknownTypeIsLoggedBothWhenStartedAndWhenTapped) {
  OverlayRig t;
  const auto unknown = static_cast<TutorialTypes>(7);
  t.rig.hud().StartTutorial(unknown);
  EXPECT_NE(t.log.str().find("There is not a such tutorial type\n"), std::string::npos);
  EXPECT_TRUE(Shown(t.Overlays().root));
  // Empties the log, so the second search can't find the first message again.
  t.log.str("");
  t.rig.hub().StartTutorial(TutorialTypes::Endless);
  // The hub starts a known type, which sets the state and the watch going; the type is then
  // swapped underneath, so it is the tap that meets the unknown one.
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
  // One tap does two jobs here: it ends the overlay and adds to the column's counter. The
  // how-to-play test below expects the opposite.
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
  // Few enough frames that the bead is still falling; the check on isInitialDropCompleted further
  // down depends on it.
  t.rig.Frames(3);
  // The last bead in the list is taken to be the one just dropped.
  Pomelo::ColorHandler* falling = t.rig.board().Beads().back();
  const int counted = t.Counter(2);
  t.rig.hud().ShowHowToPlay();
  EXPECT_TRUE(t.rig.hud().isHowToPlayUp());
  EXPECT_EQ(t.State(), GameStates::Tutorial);
  const float clock = t.rig.hud().seconds();
  const platform::Vector3 at = falling->transform().position();
  // Four seconds, far longer than the one second in which the bead lands once the game goes on.
  t.rig.Frames(240);
  EXPECT_EQ(t.rig.hud().seconds(), clock);
  EXPECT_EQ(falling->transform().position(), at);
  EXPECT_FALSE(falling->isInitialDropCompleted);
  EXPECT_TRUE(Shown(t.Overlays().endless));

  t.rig.TapColumn(2);
  t.rig.Frames(2);
  EXPECT_FALSE(t.rig.hud().isHowToPlayUp());
  EXPECT_EQ(t.State(), GameStates::Start);
  EXPECT_EQ(t.Counter(2), counted);
  // Everything goes on: the clock counts and the bead lands.
  t.rig.Frames(60);
  EXPECT_GT(t.rig.hud().seconds(), clock);
  EXPECT_TRUE(falling->isInitialDropCompleted);
}

// Every T on `o` and under it; with `shownOnly`, of the objects shown alone.
template <typename T>
void Collect(const platform::GameObject* o, bool shownOnly, std::vector<T*>& into) {
  // A hidden object ends the search of its whole branch, since nothing under it can be active in
  // the hierarchy. A parent is added before its children and children in their order, so two walks
  // over an unchanged tree list the same parts at the same places, and Farthest relies on that.
  if (shownOnly && !o->activeInHierarchy()) return;
  if (T* t = o->GetComponent<T>()) into.push_back(t);
  for (const platform::GameObject* child : o->children()) Collect(child, shownOnly, into);
}
template <typename T>
std::vector<T*> Under(const platform::GameObject* o, bool shownOnly) {
  std::vector<T*> found;
  Collect(o, shownOnly, found);
  return found;
}

// The how-to-play's moving parts on the page showing, by their place, size and alpha.
struct PartPose {
  platform::Vector2 at;
  float scale;
  float alpha;
};
// Reads the visible parts only, so the number of poses changes if another page comes up. A part
// without an image of its own counts as fully opaque.
std::vector<PartPose> PosesShown(const GameRig& rig) {
  std::vector<PartPose> poses;
  for (auto* motion : Under<PictureMotion>(rig.hud().tutorialOverlays().endless, true)) {
    const auto* image = motion->GetComponent<platform::UIImage>();
    poses.push_back({motion->GetComponent<platform::RectTransform>()->anchoredPosition,
                     motion->transform().localScale().x, image ? image->color.a : 1.0f});
  }
  return poses;
}
// Pairs the poses by index and gives the largest single change in place, scale or alpha. The units
// are mixed: a result in the hundreds can only sensibly come from a place. Extra entries in the
// longer list are ignored, so the caller checks the sizes first, and empty lists give 0.
float Farthest(const std::vector<PartPose>& a, const std::vector<PartPose>& b) {
  float farthest = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    farthest = std::max({farthest, (a[i].at - b[i].at).Magnitude(),
                         std::abs(a[i].scale - b[i].scale), std::abs(a[i].alpha - b[i].alpha)});
  }
  return farthest;
}

TEST(HowToPlay, ItsPicturesMoveOverThePausedGameAndStandStillUnderReducedMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    GameRig::Options o = LaterLevel(TestLevel(7, 5, 10));
    o.prepare = [base = o.prepare, reduced](platform::Settings& s) {
      // The base preparation is kept, because replacing it outright would lose what LaterLevel
      // stores for a later level.
      base(s);
      s.SetInt("ReducedMotion", reduced ? 1 : 0);
    };
    GameRig rig(o);
    rig.hud().ShowHowToPlay();
    const std::vector<PartPose> first = PosesShown(rig);
    ASSERT_GE(first.size(), 2u) << "the first page's bead and hand";
    float moved = 0;
    for (int frame = 0; frame < 150; ++frame) {
      rig.Frames(1);
      // The same number of parts in every frame keeps the pairing by index meaningful.
      ASSERT_EQ(PosesShown(rig).size(), first.size());
      // Keeps the largest distance over all 150 frames; comparing the last frame alone could miss
      // a motion that had come back to its start.
      moved = std::max(moved, Farthest(first, PosesShown(rig)));
    }
    if (reduced) {
      EXPECT_EQ(moved, 0.0f) << "the still picture";
    } else {
      EXPECT_GT(moved, 100.0f) << "the bead falls down its column";
    }
    EXPECT_TRUE(rig.engine->activeScene()->paused()) << "the game stays held under it";
  }
}

TEST(HowToPlay, TheLastPagesRedLineLiesOverTheFullColumnAlone) {
  OverlayRig t;
  t.rig.hud().ShowHowToPlay();
  const platform::RectInt redLine = t.rig.assets->sprites.Get(content::kRedLine).region;
  const platform::UIImage* line = nullptr;
  // The help opens on its first page, so the last page is hidden and the search has to take in
  // objects that aren't shown.
  for (auto* image : Under<platform::UIImage>(t.Overlays().endless, false)) {
    if (image->sprite.region == redLine) line = image;
  }
  ASSERT_NE(line, nullptr);
  // The beads of the picture's board by column (the new row under it is smaller).
  std::vector<platform::RectInt> beadRegions;
  for (std::string_view name : content::kBeadColorSprites) {
    beadRegions.push_back(t.rig.assets->sprites.Get(name).region);
  }
  // Counts beads by their horizontal place. The float keys work because beads of one column share
  // exactly the same x.
  std::map<float, int> beads;
  for (auto* image : Under<platform::UIImage>(line->gameObject().parent(), false)) {
    const auto* rect = image->GetComponent<platform::RectTransform>();
    // A bead is known by its sprite's region in the atlas and a width of exactly 100, which leaves
    // out the smaller ones of the new row.
    const bool bead = std::find(beadRegions.begin(), beadRegions.end(), image->sprite.region) !=
                          beadRegions.end() &&
                      rect->sizeDelta.x == 100;
    if (bead) ++beads[rect->anchoredPosition.x];
  }
  ASSERT_FALSE(beads.empty());
  // Picks the x with the most beads, which is the full column; the red line has to be centred on
  // that same x.
  const auto full = std::max_element(
      beads.begin(), beads.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(full->second, 3) << "one column up to the top";
  const auto* rect = line->GetComponent<platform::RectTransform>();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, full->first);
  EXPECT_LT(rect->sizeDelta.x, 130.0f) << "one column wide, not the board's";
}

TEST(FirstLevel, SaysItsGoalInWordsUnderTheGoalsAndNoLaterLevelDoes) {
  // Gives the goal line's text element, or null when the scene has no goal line.
  const auto line = [](const GameRig& rig) {
    const auto* goal = rig.engine->activeScene()->FindObjectOfType<Pomelo::GoalLine>();
    return goal ? goal->text : nullptr;
  };
  GameRig first{GameRig::Options{}};  // the shipped set, from its start
  ASSERT_NE(line(first), nullptr);
  EXPECT_TRUE(line(first)->gameObject().activeInHierarchy());
  EXPECT_EQ(line(first)->text, "Burst 5 orange and 4 blue beads");
  GameRig later{LaterLevel(TestLevel(7, 5, 10))};
  // A later level still has the line in its scene and merely hides it, so it must be found first
  // and then be inactive.
  ASSERT_NE(line(later), nullptr);
  EXPECT_FALSE(line(later)->gameObject().activeInHierarchy());
}

}  // namespace
