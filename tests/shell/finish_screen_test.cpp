// The level's end on the real game scene: the play clock, the fail and win
// panels on their timeline, the stars by time, the finish report, and the
// keyboard's way to the panel's button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/sprite_atlas.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "shell/button_face.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/star.h"
#include "tests/support/named_case.h"
#include "tests/support/turn_fixture.h"

namespace {

using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::TestLevel;

constexpr double kFrame = 1.0 / 60.0;

// The HUD's stars as "1" (lit) and "0", left to right.
std::string LitStars(const CanvasController& hud) {
  std::string lit;
  for (const Star* star : hud.finishCards().stars) lit += star && star->animDone ? '1' : '0';
  return lit;
}

// Events of one kind from a trace written to `out`.
std::vector<nlohmann::json> Events(const std::ostringstream& out, const std::string& name) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto event = nlohmann::json::parse(line);
    if (event["event"] == name) events.push_back(event);
  }
  return events;
}

// When each of a set of moments first came, in seconds from a start, by the
// frame time of the frame in which it was first seen.
struct Timeline {
  struct Moment {
    std::string name;
    std::function<bool()> happened;
    double at = -1;
  };
  std::vector<Moment> moments;

  void Watch(std::string name, std::function<bool()> happened) {
    moments.push_back({std::move(name), std::move(happened)});
  }
  // Runs frames from `start` (the frame time at which the clock is 0) until
  // every moment came or `seconds` passed.
  void Run(GameRig& rig, double start, double seconds) {
    while (rig.engine->time().time - start < seconds) {
      const double now = rig.engine->time().time;
      rig.Frames(1);
      for (Moment& m : moments) {
        if (m.at < 0 && m.happened()) m.at = now - start;
      }
    }
  }
  double At(const std::string& name) const {
    for (const Moment& m : moments) {
      if (m.name == name) return m.at;
    }
    return -1;
  }
};

// A later level's game scene with its trace kept, finished by the test
// through the event hub, as the goal counters or the loss checks do.
class FinishScreen : public ::testing::Test {
 protected:
  std::ostringstream trace;  // outlives the rig, which writes to it until it goes
  std::unique_ptr<GameRig> rig;

  void Make(std::function<void(Pomelo::Level&)> edit = nullptr) {
    Pomelo::Level level = TestLevel(7, 6, 12);
    if (edit) edit(level);
    rig = std::make_unique<GameRig>(LaterLevel(level));
    rig->engine->trace().OpenStream(trace);
    rig->Frames(5);
  }
  // Raises the finish now; returns the frame time the finish screen counts from.
  double Finish(bool isWin) {
    const double start = rig->engine->time().time;
    rig->hub().FinishLevel(isWin);
    return start;
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> r;
    for (const auto& report : rig->analytics.reports()) {
      r.push_back(report.event + " " + (report.level_complete ? "true " : "false ") +
                  std::to_string(report.score) + " " + report.level);
    }
    return r;
  }
  void PressEnter() {
    rig->backend.ScheduleKey(static_cast<long long>(rig->engine->time().frameCount),
                             platform::Key::Enter);
    rig->Frames(2);
  }
};

TEST_F(FinishScreen, AWinPlaysConfettiThenThePanelThenLightsTheStarsOneByOne) {
  Make();
  CanvasController& hud = rig->hud();
  const double start = Finish(true);
  Timeline t;
  t.Watch("confetti", [&] {
    const auto roots = rig->engine->activeScene()->roots();
    return std::any_of(roots.begin(), roots.end(),
                       [](const platform::GameObject* o) { return o->name() == "Confetti"; });
  });
  t.Watch("panel", [&] { return hud.finishCards().win->activeInHierarchy(); });
  t.Watch("star 1", [&] { return LitStars(rig->hud())[0] == '1'; });
  t.Watch("star 2", [&] { return LitStars(rig->hud())[1] == '1'; });
  t.Watch("star 3", [&] { return LitStars(rig->hud())[2] == '1'; });
  t.Watch("report", [&] { return rig->analytics.reports().size() == 2; });
  t.Run(*rig, start, 4.0);

  EXPECT_NEAR(t.At("confetti"), 0.5, kFrame);
  EXPECT_NEAR(t.At("panel"), 2.5, kFrame);
  EXPECT_NEAR(t.At("star 1"), 2.7, kFrame);
  EXPECT_NEAR(t.At("star 2"), 2.9, kFrame);
  EXPECT_NEAR(t.At("star 3"), 3.1, kFrame);
  EXPECT_NEAR(t.At("report"), 3.1, kFrame);
  EXPECT_FALSE(hud.finishCards().fail->activeInHierarchy());
  // The fifth level of the set, as LaterLevel plays it.
  EXPECT_EQ(hud.finishCards().completedHeadline->text, "Level 5\nCOMPLETED");
  EXPECT_EQ(Reports().back(), "game_finished true 1 5");
  const auto stars = Events(trace, "stars");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["count"], 3);
  const auto analytics = Events(trace, "analytics");
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.back()["report"], "finished");
  EXPECT_EQ(analytics.back()["complete"], true);
  EXPECT_EQ(analytics.back()["level"], "5");
}

struct StarCase {
  const char* name;
  float seconds, twoStar, threeStar;
  const char* lit;  // "1" for each star earned, left to right
  const char* nextStar;
};
using testing_support::PrintTo;

// The rule alone, at its edges: a time equal to a limit still earns its star.
class StarTimesRule : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarTimesRule, EarnsEachStarByItsOwnLimit) {
  const StarCase& c = GetParam();
  const StarTimes limits{c.twoStar, c.threeStar};
  std::string earned;
  for (int star = 0; star < 3; ++star) earned += limits.Earns(star, c.seconds) ? '1' : '0';
  EXPECT_EQ(earned, c.lit);
  EXPECT_EQ(limits.StarsFor(c.seconds), std::count(c.lit, c.lit + 3, '1'));
}

INSTANTIATE_TEST_SUITE_P(
    Times, StarTimesRule,
    ::testing::Values(StarCase{"Fast", 10, 60, 30, "111", ""},
                      StarCase{"EqualToTheThreeStarLimit", 30, 60, 30, "111", ""},
                      StarCase{"JustOverTheThreeStarLimit", 30.01f, 60, 30, "110", ""},
                      StarCase{"EqualToTheTwoStarLimit", 60, 60, 30, "110", ""},
                      StarCase{"JustOverTheTwoStarLimit", 60.01f, 60, 30, "100", ""},
                      StarCase{"BetweenLimitsThatAskLessForTwo", 45, 30, 60, "101", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The finish screen on the real clock: the level is won once `seconds` have been played.
class StarRule : public FinishScreen, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarRule, LightsStarsByTheSecondsPlayed) {
  const StarCase& c = GetParam();
  Make([&](Pomelo::Level& level) {
    level.levelData.secondTwoStar = c.twoStar;
    level.levelData.secondThreeStar = c.threeStar;
  });
  ASSERT_TRUE(rig->RunUntil([&] { return rig->hud().seconds() >= c.seconds; }, 60 * 120));
  const double start = Finish(true);
  const float played = rig->hud().seconds();
  ASSERT_TRUE(rig->hud().result());
  EXPECT_TRUE(rig->hud().result()->won);
  EXPECT_EQ(rig->hud().result()->seconds, played);
  EXPECT_EQ(rig->hud().result()->stars, std::count(c.lit, c.lit + 3, '1')) << "the result's stars";
  Timeline t;
  t.Run(*rig, start, 3.5);
  EXPECT_EQ(LitStars(rig->hud()), c.lit);
  // What each draws: the yellow star lit, the empty one (grey: content's atlas test) unlit.
  const platform::SpriteSheet& sheet = rig->assets->sprites;
  const auto& shown = rig->hud().finishCards().stars;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto* image = shown[i]->GetComponent<platform::UIImage>();
    EXPECT_EQ(image->sprite.region,
              sheet.Get(c.lit[i] == '1' ? content::kStarYellow : content::kStarEmpty).region)
        << i;
  }
  EXPECT_EQ(rig->hud().finishCards().nextStar->text, c.nextStar);
  const auto stars = Events(trace, "stars");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["count"], std::count(c.lit, c.lit + 3, '1'));
  EXPECT_NEAR(stars[0]["seconds"].get<double>(), played, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Times, StarRule,
    ::testing::Values(
        StarCase{"FastEarnsAll", 10, 60, 30, "111", "All three stars!"},
        StarCase{"InsideTheTwoStarLimitOnly", 45, 60, 30, "110", "3 stars within 0:30"},
        StarCase{"JustOverTheTwoStarLimit", 60.5f, 60, 30, "100", "2 stars within 1:00"},
        // A level asking less time for two stars than for three.
        StarCase{"BetweenTheLimitsLightsOneAndThree", 45, 30, 60, "101", "2 stars within 0:30"},
        StarCase{"FractionalLimitShowsTheWholeSecondsThatEarnIt", 100, 90.5f, 30, "100",
                 "2 stars within 1:30"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FinishScreen, WithoutStarsTheReportFollowsTheHeadline) {
  Make();
  FinishCards cards = rig->hud().finishCards();
  cards.hasStars = false;
  rig->hud().SetFinishCards(cards);
  const double start = Finish(true);
  Timeline t;
  t.Watch("panel", [&] { return rig->hud().finishCards().win->activeInHierarchy(); });
  t.Watch("report", [&] { return rig->analytics.reports().size() == 2; });
  t.Run(*rig, start, 3.5);
  EXPECT_NEAR(t.At("panel"), 2.5, kFrame);
  EXPECT_EQ(t.At("report"), t.At("panel"));
  EXPECT_EQ(LitStars(rig->hud()), "000");
  EXPECT_FALSE(rig->hud().finishCards().starGroup->activeInHierarchy());
  EXPECT_TRUE(Events(trace, "stars").empty());
}

TEST_F(FinishScreen, TheAccuracySliderFillsToTheRateAndLightsTheStarsItPasses) {
  Make();
  CanvasController& hud = rig->hud();
  FinishCards cards = hud.finishCards();
  cards.hasStars = false;
  cards.hasAccuracySlider = true;
  hud.SetAccuracyRate(50);
  platform::GameObject* group = rig->engine->activeScene()->CreateObject("Accuracy", cards.win);
  cards.accuracyGroup = group;
  cards.accuracyFill = &group->AddComponent<platform::UIImage>();
  cards.accuracyText = &group->AddComponent<platform::UIText>();
  group->SetActive(false);
  hud.SetFinishCards(cards);
  const double start = Finish(true);
  Timeline t;
  t.Run(*rig, start, 4.0);
  EXPECT_TRUE(group->activeInHierarchy());
  EXPECT_FLOAT_EQ(cards.accuracyFill->fillAmount, 0.5f);
  EXPECT_EQ(cards.accuracyText->text, "50%");
  EXPECT_EQ(LitStars(rig->hud()), "110");
}

TEST_F(FinishScreen, ThePlayClockCountsFromTheFirstFrameAndStopsAtTheFinish) {
  Make();
  rig->Frames(120);  // 126 frames from the first, which counted too
  CanvasController& hud = rig->hud();
  EXPECT_NEAR(hud.seconds(), 2.1, 1e-3);
  EXPECT_EQ(hud.playPanel().clock->text, "0:02");
  Finish(false);
  rig->Frames(60);
  EXPECT_NEAR(hud.seconds(), 2.1, 1e-3);
  EXPECT_EQ(hud.playPanel().clock->text, "0:03") << "the finish shows the time rounded up";
}

TEST_F(FinishScreen, ALaterLossDoesNotReplayTheFinishScreen) {
  Make();
  const double start = Finish(true);
  rig->hub().FinishLevel(false);
  Timeline t;
  t.Run(*rig, start, 3.5);
  EXPECT_TRUE(rig->hud().finishCards().win->activeInHierarchy());
  EXPECT_FALSE(rig->hud().finishCards().fail->activeInHierarchy());
  EXPECT_EQ(Reports().size(), 2u);
}

struct EnterCase {
  const char* name;
  bool isWin;
  int currentLevelAfter;  // the stored levels advanced, after the reload
};

class EnterKey : public FinishScreen, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesTheShownPanelsButtonOnceItIsUp) {
  const EnterCase& c = GetParam();
  Make();
  auto loads = [&] {
    const auto& r = rig->analytics.reports();
    return std::count_if(r.begin(), r.end(),
                         [](const auto& x) { return x.event == "game_started"; });
  };
  const double start = Finish(c.isWin);
  Timeline t;
  t.Run(*rig, start, 0.3);
  PressEnter();
  EXPECT_EQ(loads(), 1) << "nothing to press before the panel shows";
  t.Run(*rig, start, 3.5);
  PressEnter();
  EXPECT_EQ(loads(), 2) << "the game scene was loaded again";
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), c.currentLevelAfter);
}

INSTANTIATE_TEST_SUITE_P(Panels, EnterKey,
                         ::testing::Values(EnterCase{"WinGoesToTheNextLevel", true, 5},
                                           EnterCase{"FailPlaysTheLevelAgain", false, 4}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FinishScreen, TheNextButtonSinksWhileHeldAndMovesOnWhenReleased) {
  Make();
  const double start = Finish(true);
  Timeline t;
  t.Run(*rig, start, 3.5);
  const ButtonFace* found = nullptr;
  for (const auto& o : rig->engine->activeScene()->objects()) {
    if (o->name() == "NextButton") found = o->GetComponent<ButtonFace>();
  }
  ASSERT_NE(found, nullptr);
  const ButtonFace& face = *found;
  platform::GameObject* next = &face.gameObject();
  const platform::Vector2 at = next->GetComponent<platform::RectTransform>()->screenRect().center();
  const auto frame = static_cast<long long>(rig->engine->time().frameCount);
  rig->backend.SchedulePress(frame, 0, at);
  rig->Frames(2);
  EXPECT_TRUE(face.isDown());
  EXPECT_LT(face.face->anchoredPosition.y, face.upPosition.y);
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), 4) << "a button fires when the finger lifts";
  rig->backend.ScheduleRelease(frame + 2, 0, at);
  rig->Frames(2);
  EXPECT_EQ(rig->settings.GetInt("currentLevel"), 5);
}

// A real loss: the turn's bead fills the board's last room, nothing bursts,
// and the explosion check raises the loss with its reason.
struct LossCase {
  const char* name;
  std::vector<std::string> rows;  // the initial beads, top first; the bead drops into column 0
  const char* reason;
  LossCause cause;
  std::optional<int> fullColoumn;
};

class Loss : public testing_support::Turn, public ::testing::WithParamInterface<LossCase> {
 protected:
  std::ostringstream out;
  // The rig writes to the trace until it goes, so it goes first.
  void TearDown() override { rig.reset(); }
};

TEST_P(Loss, ShowsTheFailPanelWithItsReasonAndReportsAtHalfASecond) {
  Build(GetParam().rows);
  rig->engine->trace().OpenStream(out);
  Next(Pomelo::ColorType::PURPLE);  // no neighbour is purple: nothing bursts
  CanvasController& hud = rig->hud();
  rig->TapColumn(0);
  double start = -1;
  Timeline t;
  t.Watch("panel", [&] { return hud.finishCards().fail->activeInHierarchy(); });
  t.Watch("report", [&] { return rig->analytics.reports().size() == 2; });
  ASSERT_TRUE(rig->RunUntil([&] {
    if (hud.isFinished()) start = rig->engine->time().time - kFrame;
    return start >= 0;
  }));
  t.Run(*rig, start, 1.0);
  EXPECT_NEAR(t.At("panel"), 0.5, kFrame);
  EXPECT_EQ(t.At("report"), t.At("panel"));
  EXPECT_TRUE(hud.finishCards().panel->activeInHierarchy());
  EXPECT_FALSE(hud.finishCards().win->activeInHierarchy());
  EXPECT_EQ(hud.finishCards().lossReason->text, GetParam().reason);
  EXPECT_EQ(hud.finishCards().failedHeadline->text, "Level 5\nFAILED");
  EXPECT_EQ(rig->analytics.reports().back().event, "game_finished");
  EXPECT_FALSE(rig->analytics.reports().back().level_complete);
  EXPECT_EQ(rig->analytics.reports().back().score, 0);
  EXPECT_EQ(rig->analytics.reports().back().level, "5");
  const auto finish = Events(out, "finish");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0]["reason"], GetParam().reason);
  EXPECT_EQ(LitStars(rig->hud()), "000");
  // The value the simulator reads: the cause, not the words.
  ASSERT_TRUE(hud.result());
  EXPECT_FALSE(hud.result()->won);
  EXPECT_EQ(hud.result()->stars, 0);
  EXPECT_EQ(hud.result()->turns, 1);
  EXPECT_EQ(hud.result()->loss, GetParam().cause);
  EXPECT_EQ(hud.result()->fullColoumn, GetParam().fullColoumn);
}

// Four colours in a checker of 2 x 2, so no two neighbours, diagonals
// included, share a colour and nothing on the board can burst.
const std::vector<std::string> kFullBelowTheTop = {"BOBOBO", "RGRGRG", "BOBOBO",
                                                   "RGRGRG", "BOBOBO", "RGRGRG"};
const std::vector<std::string> kOneShortOfThat = {"OBOBO",  "RGRGRG", "BOBOBO",
                                                  "RGRGRG", "BOBOBO", "RGRGRG"};

INSTANTIATE_TEST_SUITE_P(
    Boards, Loss,
    ::testing::Values(LossCase{"AFullColumn", kFullBelowTheTop, "No room left in column 1",
                               LossCause::FullColumn, 0},
                      LossCase{"EveryColumnOneBelowTheTop", kOneShortOfThat, "The board is full",
                               LossCause::FullBoard, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// A win in about ten seconds against the best time kept for the level before it: the win
// card's line under the time, the trace's `stars` fields, and the best kept after it.
struct BestCase {
  const char* name;
  std::function<void(platform::Settings&)> kept;  // what the save holds for the level
  const char* line;                               // the card's line under the time
  std::optional<double> traceBest;                // the trace's `best`; none: null
  bool newBest;
  std::optional<float> bestAfter;  // none: the win's own time
};
using testing_support::PrintTo;

class NewBest : public FinishScreen, public ::testing::WithParamInterface<BestCase> {};

TEST_P(NewBest, SaysSoWithTheOldTimeOnlyWhenTheWinBeatsTheBestKept) {
  const BestCase& c = GetParam();
  GameRig::Options o = LaterLevel(TestLevel(7, 6, 12));
  o.prepare = [&c](platform::Settings& s) {
    s.SetInt("currentLevel", 4);
    if (c.kept) c.kept(s);
  };
  rig = std::make_unique<GameRig>(o);
  rig->engine->trace().OpenStream(trace);
  CanvasController& hud = rig->hud();
  ASSERT_TRUE(rig->RunUntil([&] { return hud.seconds() >= 10; }, 60 * 20));
  const float played = hud.seconds();
  const double start = Finish(true);
  Timeline t;
  t.Run(*rig, start, 3.5);
  ASSERT_TRUE(hud.finishCards().win->activeInHierarchy());
  EXPECT_EQ(hud.finishCards().finishTime->text, "Time 0:11");
  EXPECT_EQ(hud.finishCards().newBest->text, c.line);
  EXPECT_EQ(hud.result()->newBest, c.newBest);
  const auto stars = Events(trace, "stars");
  ASSERT_EQ(stars.size(), 1u);
  if (c.traceBest) {
    EXPECT_NEAR(stars[0]["best"].get<double>(), *c.traceBest, 1e-3);
  } else {
    EXPECT_TRUE(stars[0]["best"].is_null()) << stars[0].dump();
  }
  EXPECT_EQ(stars[0]["newBest"], c.newBest);
  EXPECT_FLOAT_EQ(rig->settings.GetFloat("BestSeconds0"), c.bestAfter.value_or(played));
}

INSTANTIATE_TEST_SUITE_P(
    Kept, NewBest,
    ::testing::Values(
        // A first win beats nothing: it starts the record and says nothing of it.
        BestCase{"FirstWinIsNoNewBest", nullptr, "", std::nullopt, false, std::nullopt},
        BestCase{"FasterReplayShowsTheOldTimeRoundedUpAsTheCardShowedIt",
                 [](platform::Settings& s) { s.SetFloat("BestSeconds0", 80.5f); },
                 "New best, was 1:21", 80.5, true, std::nullopt},
        // Faster, but by less than the card's whole seconds tell: both times read 0:11, and
        // "New best, was 0:11" under "Time 0:11" would say the card is wrong. The record falls.
        BestCase{"FasterByLessThanTheCardShowsSaysNothing",
                 [](platform::Settings& s) { s.SetFloat("BestSeconds0", 10.9f); }, "", 10.9, true,
                 std::nullopt},
        BestCase{"SlowerReplayKeepsTheBestAndSaysNothing",
                 [](platform::Settings& s) { s.SetFloat("BestSeconds0", 9.25f); }, "", 9.25, false,
                 9.25f},
        // A kept time the game cannot read is none, as everywhere else it is read.
        BestCase{"AWrongKindOfBestIsNoBest",
                 [](platform::Settings& s) { s.SetInt("BestSeconds0", 80); }, "", std::nullopt,
                 false, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
