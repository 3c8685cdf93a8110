/*
 * Checks the two values a goal counter keeps: a hidden one that drops when a bead explodes and a
 * visible one that drops when its trail lands. UiScene makes no beads; its ExplodeBead and
 * LandTrails make the calls for an explosion and a landing, so a test sets the order of events
 * itself. The game state follows the hidden values, while the win is raised by CheckLevelComplete
 * once both kinds are at zero. Losses, a counter's world position and the trace are checked on the
 * same scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/beads/color_handler.h"
#include "tests/game/ui/ui_scene.h"
#include "tests/support/named_case.h"

namespace {

using Pomelo::ColorType;
using ui_testing::UiScene;

// A counter as a player sees it: the number, or the check icon once met.
struct Shown {
  bool numberShown;
  std::string number;
  bool checkShown;
};
// Reads the scene objects rather than the handler's values, so a value that changed without its
// display shows up as a mismatch.
Shown ShownBy(const Pomelo::GoalImageHandler& goal) {
  return {goal.goalText->gameObject().activeSelf(), goal.goalText->text,
          goal.checkIcon->activeSelf()};
}

TEST(GoalCounters, OneCounterPerGoalShowsItsColourAndCount) {
  UiScene s(ui_testing::LevelWithGoals({{ColorType::RED, 3}, {ColorType::COLORFUL, 5}}));

  // Stops the test on failure, because the lines below index goals 0 and 1.
  ASSERT_EQ(s.ui().goalImageHandlers.size(), 2u);
  EXPECT_EQ(s.goal(0).colorType, ColorType::RED);
  EXPECT_EQ(s.goal(1).colorType, ColorType::COLORFUL);
  EXPECT_EQ(s.goal(0).goalImage->sprite.region, ui_testing::BeadRegion(ColorType::RED));
  EXPECT_EQ(s.goal(1).goalImage->sprite.region, ui_testing::BeadRegion(ColorType::COLORFUL));
  for (std::size_t i : {0u, 1u}) {
    // Repeats the counts given to the level above; both values must start there.
    const int count = i == 0 ? 3 : 5;
    EXPECT_EQ(s.goal(i).CurrentValue(), count);
    EXPECT_EQ(s.goal(i).InvisibleCurrentValue(), count);
    const Shown shown = ShownBy(s.goal(i));
    EXPECT_TRUE(shown.numberShown);
    EXPECT_EQ(shown.number, std::to_string(count));
    EXPECT_FALSE(shown.checkShown);
    EXPECT_EQ(s.goal(i).gameObject().parent(), s.ui().goalGrid);
  }
}

TEST(GoalCounters, HiddenValuesDropAtTheExplosionVisibleOnesWhenTrailsLand) {
  UiScene s(ui_testing::LevelWithGoals({{ColorType::RED, 3}, {ColorType::COLORFUL, 5}}));

  // The RED bead takes one from RED and one from COLORFUL. BLUE has no goal of its own, so it
  // counts for COLORFUL alone: 5 - 1 - 1 = 3.
  s.ExplodeBead(ColorType::RED);
  s.ExplodeBead(ColorType::BLUE);
  EXPECT_EQ(s.goal(0).InvisibleCurrentValue(), 2);  // only the red bead
  EXPECT_EQ(s.goal(1).InvisibleCurrentValue(), 3);  // both beads
  EXPECT_EQ(s.goal(0).CurrentValue(), 3);
  EXPECT_EQ(s.goal(1).CurrentValue(), 5);
  // The text follows the visible value, so it must not run ahead of the trails.
  EXPECT_EQ(ShownBy(s.goal(1)).number, "5");

  s.LandTrails(ColorType::RED);
  // No BLUE goal is open, so LandTrails updates COLORFUL alone, taking it from 4 to 3.
  s.LandTrails(ColorType::BLUE);
  EXPECT_EQ(s.goal(0).CurrentValue(), 2);
  EXPECT_EQ(s.goal(1).CurrentValue(), 3);
  EXPECT_EQ(ShownBy(s.goal(1)).number, "3");
}

// Writes to one value of a fresh counter of the given count, as the callers make them.
struct CounterCase {
  const char* name;
  int count;
  // An empty list checks the counter just as it was created.
  std::vector<int> writes;  // values written, in order
  int expected;
};
using testing_support::PrintTo;

class CounterWrites : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterWrites, NeverBelowZeroAndNoWriteAfterZero) {
  const CounterCase& c = GetParam();
  // Each value gets its own scene, so the second round starts from c.count again and not from a
  // counter already written to.
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "visible value" : "hidden value");
    UiScene s(ui_testing::LevelWithGoals({{ColorType::GREEN, c.count}}));
    Pomelo::GoalImageHandler& goal = s.goal(0);
    for (int value : c.writes) {
      if (visible) {
        goal.SetCurrentValue(value);
      } else {
        goal.SetInvisibleCurrentValue(value);
      }
    }
    const int value = visible ? goal.CurrentValue() : goal.InvisibleCurrentValue();
    const bool completed = visible ? goal.isCompleted : goal.isInvisibleCompleted;
    EXPECT_EQ(value, c.expected);
    // The flag must agree with the value, also for a goal of zero that took no write.
    EXPECT_EQ(completed, c.expected == 0);
    if (visible) {
      const Shown shown = ShownBy(goal);
      EXPECT_EQ(shown.numberShown, c.expected != 0);
      EXPECT_EQ(shown.checkShown, c.expected == 0);
      // The number is hidden at zero, so its text is not checked there.
      if (c.expected != 0) {
        EXPECT_EQ(shown.number, std::to_string(c.expected));
      }
    }
  }
}

// In StaysZeroForLateWrites the 0 completes the counter, so -1 and 5 are both ignored. In
// NegativeWriteStopsAtZero the -2 is raised to 0, which completes the counter of 4.
INSTANTIATE_TEST_SUITE_P(Goals, CounterWrites,
                         ::testing::Values(CounterCase{"CountsDown", 3, {2, 1}, 1},
                                           CounterCase{"ReachesZero", 2, {1, 0}, 0},
                                           CounterCase{"StaysZeroForLateWrites", 1, {0, -1, 5}, 0},
                                           CounterCase{"NegativeWriteStopsAtZero", 4, {-2}, 0},
                                           CounterCase{"GoalOfZeroIsMetAtOnce", 0, {}, 0},
                                           CounterCase{"GoalOfZeroTakesNoWrite", 0, {3}, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GoalCounters, ColorfulCountsBeadsOfEveryColour) {
  UiScene s(ui_testing::LevelWithGoals(
      {{ColorType::COLORFUL, 20}, {ColorType::RED, 20}, {ColorType::YELLOW, 20}}));

  // The cast relies on the bead colours being numbered from 0 without gaps. Each pass takes one
  // from COLORFUL, while RED and YELLOW each match a single pass and end at 19. Goals of 20 keep
  // the counters clear of zero, where they would stop counting.
  for (int c = 0; c < Pomelo::kBeadColorCount; ++c) s.ExplodeBead(static_cast<ColorType>(c));

  EXPECT_EQ(s.goal(0).InvisibleCurrentValue(), 20 - Pomelo::kBeadColorCount);
  EXPECT_EQ(s.goal(1).InvisibleCurrentValue(), 19);
  EXPECT_EQ(s.goal(2).InvisibleCurrentValue(), 19);
}

TEST(GoalCounters, TrailsFlyToAGoalOnlyUntilItShowsItsCheck) {
  UiScene s(ui_testing::LevelWithGoals({{ColorType::RED, 2}, {ColorType::BLUE, 4}}));

  // Three red beads explode at once: the hidden value is 0 after two, but the
  // counter still shows 2, so all three send a trail.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(s.ui().HasGoalNumber(ColorType::RED));
    s.ExplodeBead(ColorType::RED);
  }
  EXPECT_TRUE(s.goal(0).isInvisibleCompleted);
  EXPECT_TRUE(s.ui().HasGoalNumber(ColorType::RED));
  // Calls UpdateGoalHandlers directly, since LandTrails would skip the third trail once the
  // counter is at 0. The extra landing must leave it there and not take it to -1.
  for (int i = 0; i < 3; ++i) s.ui().UpdateGoalHandlers(ColorType::RED);

  EXPECT_EQ(s.goal(0).CurrentValue(), 0);
  EXPECT_FALSE(s.ui().HasGoalNumber(ColorType::RED));
  EXPECT_TRUE(s.ui().HasGoalNumber(ColorType::BLUE));
  EXPECT_FALSE(s.ui().HasGoalNumber(ColorType::GREEN));  // no such goal
}

TEST(LevelOutcome, TapsStopAtTheLastExplosionAndTheWinFollowsTheLastTrail) {
  UiScene s(ui_testing::LevelWithGoals({{ColorType::RED, 2}, {ColorType::COLORFUL, 3}}));
  ASSERT_EQ(s.state(), GameStates::Start);

  s.ExplodeBead(ColorType::RED);
  s.ExplodeBead(ColorType::RED);
  EXPECT_EQ(s.state(), GameStates::Start);  // COLORFUL still needs one more
  // GREEN has no goal of its own, but it takes COLORFUL from 1 to 0. That was the last open hidden
  // value, so the state changes before any trail has landed.
  s.ExplodeBead(ColorType::GREEN);
  EXPECT_EQ(s.state(), GameStates::Finish);
  EXPECT_TRUE(s.ui().isInvisibleLevelCompleted);

  // The trails are in flight: frames pass and no finish is raised.
  s.Frames(5);
  EXPECT_TRUE(s.finishes().empty());
  s.LandTrails(ColorType::RED);
  s.LandTrails(ColorType::RED);
  s.Frames(2);
  EXPECT_TRUE(s.finishes().empty());  // the COLORFUL counter still shows 1

  s.LandTrails(ColorType::GREEN);
  EXPECT_TRUE(s.finishes().empty());  // announced by the next frame's check
  s.Frames(1);
  EXPECT_EQ(s.finishes(), std::vector<bool>{true});

  s.Frames(5);
  // The direct call comes on top of the checks made by the five frames; none of them may add a
  // second entry.
  s.ui().CheckLevelComplete();
  EXPECT_EQ(s.finishes(), std::vector<bool>{true});  // raised once
}

TEST(LevelOutcome, VisibleValuesAtZeroBeforeTheHiddenOnesAnnounceNothing) {
  UiScene s(ui_testing::LevelWithGoals({{ColorType::RED, 1}}));

  // The visible value reaches 0 while the hidden one is still 1, the reverse of the usual order. A
  // win needs both at zero, so neither the direct check nor the frames may raise it.
  s.ui().UpdateGoalHandlers(ColorType::RED);
  s.ui().CheckLevelComplete();
  s.Frames(3);
  EXPECT_TRUE(s.finishes().empty());
  EXPECT_EQ(s.state(), GameStates::Start);

  // Brings the hidden value to 0 as well, so the next frame's check finds both met.
  s.ExplodeBead(ColorType::RED);
  s.Frames(1);
  EXPECT_EQ(s.finishes(), std::vector<bool>{true});
}

// CheckLevelComplete as the line-match path calls it, with the goals not met.
struct LossCase {
  const char* name;
  bool gridFull;
  bool hasRowUp;
  bool firstRowAtTop;
  bool lastBeadExploded;  // every hidden value is 0, the win is pending
  bool lost;
};

class LossChecks : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossChecks, LostOnlyOnAFullGridOrARisingRowAtTheTop) {
  const LossCase& c = GetParam();
  Pomelo::Level level = ui_testing::LevelWithGoals({{ColorType::RED, 1}, {ColorType::BLUE, 1}});
  level.levelData.row = 2;
  level.levelData.coloumn = 2;
  level.levelData.hasRowUp = c.hasRowUp;
  // UiScene takes the level by value, so the changes to it must come before this line.
  UiScene s(level);
  s.board().gridFull = c.gridFull;
  s.ui().isFirstRowAtTop = c.firstRowAtTop;
  // One bead for each goal brings both hidden values from 1 to 0. No trail lands, so the counters
  // still show 1.
  if (c.lastBeadExploded) {
    s.ExplodeBead(ColorType::RED);
    s.ExplodeBead(ColorType::BLUE);
  }

  // The second call shows that a loss is raised once: a repeat would make the list {false, false}.
  s.ui().CheckLevelComplete();
  s.ui().CheckLevelComplete();

  // The recorded flag is isWin, so a loss is a single false and no finish is an empty list.
  EXPECT_EQ(s.finishes(), c.lost ? std::vector<bool>{false} : std::vector<bool>{});
  EXPECT_EQ(s.ui().isLevelCompleted, c.lost);
}

// A row at the top loses only together with hasRowUp, while a full grid loses without it. The last
// case sets every loss condition, and the pending win still holds them off.
INSTANTIATE_TEST_SUITE_P(
    Goals, LossChecks,
    ::testing::Values(LossCase{"OpenGoalsAndRoomLeft", false, true, false, false, false},
                      LossCase{"GridFull", true, false, false, false, true},
                      LossCase{"RisingRowAtTheTop", false, true, true, false, true},
                      LossCase{"RowAtTheTopOfALevelThatDoesNotRise", false, false, true, false,
                               false},
                      LossCase{"GridFullWhileTheWinIsPending", true, true, true, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GoalPosition, IsTheWorldPointWhereTheCounterShows) {
  UiScene s(
      ui_testing::LevelWithGoals({{ColorType::RED, 3}, {ColorType::BLUE, 3}, {ColorType::RED, 4}}));
  s.Frames(1);  // the row has been laid out
  const platform::Camera& camera = *platform::Camera::main(s.scene());

  const platform::Vector3 red = s.ui().GetGoalUIPosition(ColorType::RED);
  const platform::Vector3 blue = s.ui().GetGoalUIPosition(ColorType::BLUE);

  // With two red counters, the last one is the target.
  const auto centre = [&](std::size_t i) {
    return s.goal(i).GetComponent<platform::RectTransform>()->screenRect().center();
  };
  // The position is a world point, so it goes back through the main camera to be compared with the
  // counter's rectangle on screen. The small tolerance allows for float rounding on the way.
  const platform::Vector2 redOnScreen = camera.WorldToScreenPoint(red);
  EXPECT_NEAR(redOnScreen.x, centre(2).x, 0.01f);
  EXPECT_NEAR(redOnScreen.y, centre(2).y, 0.01f);
  // Blue sits between the two reds, so this fails if the first red counter is taken as the target.
  EXPECT_LT(blue.x, red.x);
  EXPECT_GT(blue.y, 0.0f);  // the goal row sits in the top half of the screen
  // A colour without a goal yields the zero vector.
  EXPECT_TRUE(s.ui().GetGoalUIPosition(ColorType::GREEN) == platform::Vector3{});
}

TEST(GoalTrace, EveryChangeOfACounterIsTraced) {
  // Declared before the scene so that it is destroyed after it, since the engine's trace writes to
  // this stream.
  std::ostringstream out;
  Pomelo::Level level = ui_testing::LevelWithGoals({{ColorType::ORANGE, 2}});
  UiScene s(level);
  s.engine().trace().OpenStream(out);

  s.ExplodeBead(ColorType::ORANGE);
  s.ExplodeBead(ColorType::ORANGE);
  s.ExplodeBead(ColorType::ORANGE);  // nothing changes any more
  s.ui().UpdateGoalHandlers(ColorType::ORANGE);
  s.engine().trace().Flush();

  std::vector<std::vector<int>> events;  // hidden, visible
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    // Lines of other events are skipped, so only the counter's changes are compared.
    if (j["event"] != "goal") continue;
    EXPECT_EQ(j["color"], "ORANGE");
    events.push_back({j["hidden"].get<int>(), j["visible"].get<int>()});
  }
  // Two explosions take the hidden value from 2 to 0, the third adds no line because the counter
  // is already complete, and the landing takes the visible value from 2 to 1.
  EXPECT_EQ(events, (std::vector<std::vector<int>>{{1, 2}, {0, 2}, {0, 1}}));
}

}  // namespace
