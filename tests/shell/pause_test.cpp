// The level's pause and its start card on the real game scene: Escape and a
// lost focus stop everything under the pause card, Resume goes on with the
// same turn, the card's buttons, and the start card that holds taps and the
// clock until it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/sprite_atlas.h"
#include "game/base/theme_container.h"
#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "shell/pause_controller.h"
#include "shell/settings_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;

// A missing object counts as not shown, so a card that was never made and one that is switched
// off, by itself or through a parent, both read as false.
bool Shown(const platform::GameObject* o) { return o && o->activeInHierarchy(); }

// The start card stays off unless a test asks for it: it holds taps and the clock for more than 60
// frames, so it would still be up after the 30 frames that PauseRig runs first.
GameRig::Options Later(bool startCard = false) {
  GameRig::Options o = LaterLevel(TestLevel(7, 5, 10));
  o.scene.startCard = startCard;
  return o;
}

// A level already under way, with helpers for input. Key and LoseFocus schedule their event for
// the frame about to run and then run just that frame, so a test can check the effect as soon as
// they return.
struct PauseRig {
  std::unique_ptr<GameRig> rig;
  explicit PauseRig(GameRig::Options options = Later()) {
    rig = std::make_unique<GameRig>(std::move(options));
    rig->Frames(30);
  }
  long long Frame() const { return static_cast<long long>(rig->engine->time().frameCount); }
  void Key(platform::Key key) {
    rig->backend.ScheduleKey(Frame(), key);
    rig->Frames(1);
  }
  void LoseFocus() {
    rig->backend.ScheduleFocusLoss(Frame());
    rig->Frames(1);
  }
  // The stored number for one column. It goes up by one when a tap drops a bead there and stays
  // put when the tap is swallowed, which is how the tests tell the two apart. The key has to keep
  // this spelling, since it is the one the game writes.
  int Counter(int c) { return rig->settings.GetInt("Coloumn" + std::to_string(c)); }
  // The pause card's button of that name.
  platform::Button& CardButton(const std::string& name) {
    for (auto* b : rig->engine->activeScene()->FindObjectsOfType<platform::Button>(true)) {
      if (b->gameObject().name() == name) return *b;
    }
    // ADD_FAILURE does not leave the function and a reference has to be returned, so another
    // button stands in and the test runs on, already marked as failed.
    ADD_FAILURE() << "no button " << name;
    return *rig->engine->activeScene()->FindObjectOfType<platform::Button>(true);
  }
};

TEST(Pause, EscapeHoldsATurnAndTheClockForTenSecondsAndResumeEndsItAsIfNeverPaused) {
  // Two games from the same seed, the same tap; one is paused mid-drop for 600 frames.
  PauseRig plain, paused;
  for (PauseRig* t : {&plain, &paused}) {
    t->rig->TapColumn(2);
    t->rig->Frames(4);
  }
  // The bead the tap has just dropped, caught in mid-fall four frames later. The pointer is used
  // again after the turn has ended, so the tap must drop a bead that the turn leaves on the board.
  auto* bead = paused.rig->board().Beads().back();
  paused.Key(platform::Key::Escape);
  ASSERT_TRUE(paused.rig->pause().isPaused());
  EXPECT_TRUE(Shown(paused.rig->pause().pauseCard));
  const float clock = paused.rig->hud().seconds();
  const std::string clockText = paused.rig->hud().playPanel().clock->text;
  const platform::Vector3 at = bead->transform().position();
  paused.rig->Frames(600);
  // Exact comparison, even for floats: a stopped clock and a held bead must not change at all,
  // however little.
  EXPECT_EQ(paused.rig->hud().seconds(), clock);
  EXPECT_EQ(paused.rig->hud().playPanel().clock->text, clockText);
  EXPECT_EQ(bead->transform().position(), at);
  EXPECT_FALSE(bead->isInitialDropCompleted);
  EXPECT_TRUE(paused.rig->input().IsInputLocked());  // the same turn, still on

  paused.Key(platform::Key::Escape);
  EXPECT_FALSE(paused.rig->pause().isPaused());
  EXPECT_FALSE(Shown(paused.rig->pause().pauseCard));
  // The two Escape frames add up to one frame of play, so after the tap the paused game plays 4 +
  // 1 + 300 frames and the plain one 4 + 301, which is 305 for both.
  paused.rig->Frames(300);
  // The pause and the resume frame hold each other's halves: the same frames of play.
  plain.rig->Frames(301);
  EXPECT_TRUE(bead->isInitialDropCompleted);
  const float pausedClock = paused.rig->hud().seconds();
  const auto pausedRows = paused.rig->board().BoardRows();
  EXPECT_EQ(plain.rig->board().BoardRows(), pausedRows);
  // The rows must match exactly, but the clock only closely, since float times added up in
  // different steps can round differently.
  EXPECT_NEAR(plain.rig->hud().seconds(), pausedClock, 1e-4f);
}

TEST(Pause, ALostFocusPausesAndASecondOneKeepsItPaused) {
  PauseRig t;
  const int counted = t.Counter(2);
  t.LoseFocus();
  EXPECT_TRUE(t.rig->pause().isPaused());
  EXPECT_TRUE(t.rig->engine->activeScene()->paused());
  // Losing focus must only ever pause. If it switched back and forth as Escape does, this second
  // loss would set the game running again.
  t.LoseFocus();
  EXPECT_TRUE(t.rig->pause().isPaused());
  t.rig->TapColumn(2);  // on the card's backdrop: no bead
  t.rig->Frames(2);
  EXPECT_EQ(t.Counter(2), counted);
  // Click calls the button directly, and no frame runs before the check, so resuming has to
  // release the scene within the call itself.
  t.CardButton("ResumeButton").Click();
  EXPECT_FALSE(t.rig->engine->activeScene()->paused());
}

TEST(Pause, NotOnceTheLevelIsFinishedAndOverTheHowToPlayEscapeClosesIt) {
  PauseRig t;
  t.rig->hud().ShowHowToPlay();
  // The how-to-play already covers the level, so a lost focus must not put the pause card up as
  // well.
  t.LoseFocus();
  EXPECT_FALSE(t.rig->pause().isPaused());
  // One press does one thing: it closes the how-to-play without opening the pause card in the same
  // frame, and leaves the level running.
  t.Key(platform::Key::Escape);
  EXPECT_FALSE(t.rig->pause().isPaused());
  EXPECT_FALSE(t.rig->hud().isHowToPlayUp());
  EXPECT_EQ(t.rig->state().currentGameState(), GameStates::Start);
  EXPECT_FALSE(t.rig->engine->activeScene()->paused());
  PauseRig finished;
  t.rig->hub().FinishLevel(false);
  finished.Key(platform::Key::Escape);
  finished.LoseFocus();
  EXPECT_FALSE(t.rig->pause().isPaused());
}

TEST(PauseCard, RestartLoadsTheLevelAfreshAndQuitEndsTheRun) {
  PauseRig t;
  const int initial = t.Counter(1);
  t.rig->TapColumn(1);
  t.rig->Frames(2);
  // Without this rise, the later check that the count is back at its initial value would pass even
  // if the restart did nothing.
  ASSERT_EQ(t.Counter(1), initial + 1);
  t.Key(platform::Key::Escape);
  // A fresh load reports a game started; a new controller may sit where the old one was.
  const std::size_t startsBefore = t.rig->analytics.reports().size();
  t.CardButton("RestartButton").Click();
  t.rig->Frames(2);
  EXPECT_EQ(t.rig->analytics.reports().size(), startsBefore + 1);
  EXPECT_EQ(t.Counter(1), initial);  // the board is made afresh
  EXPECT_FALSE(t.rig->engine->activeScene()->paused());

  t.Key(platform::Key::Escape);
  // CardButton searches the active scene anew each time. A button reference kept from before the
  // restart would belong to the scene that was replaced.
  t.CardButton("QuitButton").Click();
  // The end of the run shows in the engine's return value: RunFrame gives false once Quit has been
  // clicked.
  EXPECT_FALSE(t.rig->engine->RunFrame());
}

TEST(PauseCard, HowToPlayTakesThePauseOverAndItsClosingTapGoesOnWithTheLevel) {
  PauseRig t;
  t.Key(platform::Key::Escape);
  t.CardButton("HowToPlayButton").Click();
  // The pause controller lets go, yet the scene stays paused because the how-to-play now holds it.
  // The 60 frames below show that it does not start again by itself, and the closing tap goes
  // straight back to play, not to the pause card.
  EXPECT_FALSE(t.rig->pause().isPaused());
  EXPECT_FALSE(Shown(t.rig->pause().pauseCard));
  EXPECT_TRUE(t.rig->hud().isHowToPlayUp());
  t.rig->Frames(60);
  EXPECT_TRUE(t.rig->engine->activeScene()->paused());
  t.rig->backend.ScheduleTap(t.Frame(), {20, 20});
  t.rig->Frames(2);
  EXPECT_FALSE(t.rig->hud().isHowToPlayUp());
  EXPECT_FALSE(t.rig->engine->activeScene()->paused());
}

TEST(PauseCard, SettingsTakesItsPlaceTellsTheBoardAndEscapeStepsBackOneCardAtATime) {
  PauseRig t;
  t.Key(platform::Key::Escape);
  t.CardButton("SettingsButton").Click();
  auto* settings = t.rig->engine->activeScene()->FindObjectOfType<SettingsController>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isOpen());
  EXPECT_FALSE(Shown(t.rig->pause().pauseCard));
  // A choice changed over the game reaches the board while the card is up.
  ASSERT_FALSE(t.rig->theme().beadSymbols);
  settings->ToggleColourBlind();
  // No frame runs between the toggle and this check, so the choice must reach the theme within the
  // call. The assertion before the toggle makes sure that the symbols were off to begin with.
  EXPECT_TRUE(t.rig->theme().beadSymbols);
  // The first Escape only closes the settings and brings the pause card back with the game still
  // paused. It takes the second to resume.
  t.Key(platform::Key::Escape);
  EXPECT_FALSE(settings->isOpen());
  EXPECT_TRUE(Shown(t.rig->pause().pauseCard));
  EXPECT_TRUE(t.rig->pause().isPaused());
  t.Key(platform::Key::Escape);
  EXPECT_FALSE(t.rig->pause().isPaused());
}

TEST(StartCard, HoldsTheClockAndTheBoardForItsSecondsThenGoes) {
  // A bare GameRig, because the opening 30 frames of PauseRig would use up part of the card's time
  // before the first check.
  GameRig rig(Later(true));
  const int counted = rig.settings.GetInt("Coloumn1");
  ASSERT_TRUE(rig.pause().isStartCardUp());
  EXPECT_TRUE(Shown(rig.pause().startCard));
  // Keys reach no board under it.
  rig.backend.ScheduleKey(static_cast<long long>(rig.engine->time().frameCount),
                          platform::Key::Digit2);
  rig.Frames(60);
  EXPECT_EQ(rig.settings.GetInt("Coloumn1"), counted);
  EXPECT_EQ(rig.hud().seconds(), 0.0f);
  EXPECT_TRUE(rig.pause().isStartCardUp());
  // Still up after 60 frames and gone within 20 more, so the card has to last between 60 and about
  // 80 frames when nobody taps.
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.pause().isStartCardUp(); }, 20));
  EXPECT_FALSE(Shown(rig.pause().startCard));
  rig.Frames(60);
  // Sixty frames are one second of play. The clock stood at zero under the card, so it now reads
  // about 1, and 0.9 leaves a few frames of slack.
  EXPECT_GT(rig.hud().seconds(), 0.9f);
}

TEST(StartCard, SwallowsTheTapThatEndsItSoADoubleTapOnNextDropsNothing) {
  GameRig rig(Later(true));
  rig.RunUntil([&] { return !rig.pause().isStartCardUp(); }, 120);
  rig.hub().ClickNextButton();
  rig.Frames(1);  // the next level loads
  ASSERT_TRUE(rig.pause().isStartCardUp());
  // Counted after the next level has loaded, since loading makes the board afresh and can change
  // the number.
  const int before = rig.settings.GetInt("Coloumn2");
  rig.TapColumn(2);
  rig.Frames(2);
  // The first tap ends the card and nothing else: the count is unchanged and the input is not
  // locked, so no turn has begun. Only the second tap, on the same column, drops a bead.
  EXPECT_FALSE(rig.pause().isStartCardUp());
  EXPECT_EQ(rig.settings.GetInt("Coloumn2"), before);
  EXPECT_FALSE(rig.input().IsInputLocked());
  rig.TapColumn(2);
  rig.Frames(2);
  EXPECT_EQ(rig.settings.GetInt("Coloumn2"), before + 1);
}

TEST(StartCard, NamesTheLevelItsGoalsAndItsStarTimes) {
  Pomelo::Level level = TestLevel(7, 5, 10);
  level.levelData.goals = {{Pomelo::ColorType::RED, 12},
                           {Pomelo::ColorType::BLUE, 7},
                           {Pomelo::ColorType::COLORFUL, 30}};
  level.levelData.secondThreeStar = 23;
  level.levelData.secondTwoStar = 41.5f;
  GameRig::Options o = LaterLevel(level);
  o.scene.startCard = true;
  GameRig rig(o);
  std::vector<std::string> words;
  for (auto* text : rig.engine->activeScene()->FindObjectsOfType<platform::UIText>()) {
    // Climbing the parents keeps only the texts under the start card, so the same number shown
    // elsewhere on the screen cannot satisfy the checks.
    for (const platform::GameObject* up = &text->gameObject(); up; up = up->parent()) {
      if (up == rig.pause().startCard) words.push_back(text->text);
    }
  }
  auto has = [&](const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  };
  EXPECT_TRUE(has("Level 5"));
  for (const char* count : {"12", "7", "30"}) EXPECT_TRUE(has(count)) << count;
  // The targets before the clock runs, in the whole seconds the clock shows.
  EXPECT_TRUE(has("23 s"));
  // The stored 41.5 loses its fraction and is not rounded up to 42.
  EXPECT_TRUE(has("41 s"));
}

TEST(StartCard, ItsGoalBeadsCarryTheColourBlindSymbolsWhenTheHudsDo) {
  Pomelo::Level level = TestLevel(7, 5, 10);
  level.levelData.goals = {{Pomelo::ColorType::RED, 12}, {Pomelo::ColorType::COLORFUL, 30}};
  for (const bool symbols : {false, true}) {
    SCOPED_TRACE(symbols);
    GameRig::Options o = LaterLevel(level);
    o.scene.startCard = true;
    // The rig's own preparation is copied into the lambda and runs first, so it cannot overwrite
    // the setting. Calling o.prepare from inside would call this lambda again, without end.
    o.prepare = [base = o.prepare, symbols](platform::Settings& s) {
      base(s);
      s.SetInt("ColourBlind", symbols ? 1 : 0);
    };
    GameRig rig(o);
    ASSERT_TRUE(rig.pause().isStartCardUp());
    std::vector<platform::RectInt> shown;
    for (auto* image : rig.engine->activeScene()->FindObjectsOfType<platform::UIImage>()) {
      if (image->gameObject().name() != "Bead") continue;
      for (const platform::GameObject* up = &image->gameObject(); up; up = up->parent()) {
        if (up == rig.pause().startCard) shown.push_back(image->sprite.region);
      }
    }
    const auto& sheet = rig.assets->sprites;
    // Sprites are told apart by their region on the sheet. Comparing whole vectors also checks the
    // number of beads and their order, which is that of the goals: red, then colourful.
    const std::vector<platform::RectInt> meant =
        symbols ? std::vector{sheet.Get(content::kBeadRedSymbol).region,
                              sheet.Get(content::kBeadColorfulSymbol).region}
                : std::vector{sheet.Get(content::kBeadRed).region,
                              sheet.Get(content::kBeadColorful).region};
    EXPECT_EQ(shown, meant);
  }
}

TEST(StartCard, NoneOnTheFirstLevelOrWhenTheRunLeavesItOff) {
  // The option alone is not enough: on the first level no card appears even though it is asked
  // for. The second rig turns this round, with a later level and the option off.
  GameRig::Options first;
  first.scene.startCard = true;
  GameRig firstLevel(first);
  EXPECT_FALSE(firstLevel.pause().isStartCardUp());
  GameRig off(Later(false));
  EXPECT_FALSE(off.pause().isStartCardUp());
  EXPECT_FALSE(off.engine->activeScene()->paused());
}

}  // namespace
