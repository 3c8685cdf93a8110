/*
 * Checks how bead colours are picked, how repeats in a rising row are broken up, and which beads a
 * line match or a joker takes. The colour functions get their chances, tutorial step and generator
 * as arguments, so a test can predict a draw by replaying a second generator with the same seed.
 * The row run gets its rolls from a script instead, which lets the tests count them. The searches
 * work on a plain vector of named beads read through an accessor, and their results are compared
 * by name and order.
 */
#include "game/base/board_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace Pomelo {
namespace {

using C = ColorType;

// The chances are positional ints in the order red, green, blue, orange, purple, pink, yellow, so
// two swapped arguments still compile. The sum is not forced to 100: several tests need a level
// that falls short of it or exceeds it.
LevelData Chances(int red, int green, int blue, int orange, int purple, int pink, int yellow,
                  int mostCommon = 0) {
  LevelData level;
  level.row = 7;
  level.coloumn = 6;
  level.redPercent = red;
  level.greenPercent = green;
  level.bluePercent = blue;
  level.orangePercent = orange;
  level.purplePercent = purple;
  level.pinkPercent = pink;
  level.yellowPercent = yellow;
  level.mostCommonColorPercent = mostCommon;
  return level;
}

// The first roll a fresh Random of this seed makes.
int FirstRoll(std::uint64_t seed) {
  // Matches a roll made elsewhere only if that code starts from the same seed and makes this very
  // draw, with the same bounds, before any other.
  platform::Random random(seed);
  return random.Range(0, 100);
}

// ---- Colour choice ----------------------------------------------------------------------

TEST(ColorRollTest, WalksTheChancesInColourOrder) {
  struct Case {
    LevelData level;
    int roll;
    C expected;
  };
  // Running sums turn chances into ranges. Here they are 20, 40, 60 and 80, so roll 19 is still
  // RED and 20 is the first GREEN.
  const LevelData eighty = Chances(20, 20, 20, 20, 0, 0, 0);
  // The sums are 30, 60 and 90, then three colours of zero width, then 100. Roll 90 therefore
  // passes over ORANGE, PURPLE and PINK and lands on YELLOW.
  const LevelData full = Chances(30, 30, 30, 0, 0, 0, 10);
  const std::vector<Case> cases = {
      {eighty, 0, C::RED},
      {eighty, 19, C::RED},
      {eighty, 20, C::GREEN},
      {eighty, 39, C::GREEN},
      {eighty, 40, C::BLUE},
      {eighty, 59, C::BLUE},
      {eighty, 60, C::ORANGE},
      {eighty, 79, C::ORANGE},
      // Short of 100: the sum itself goes to YELLOW although its chance is 0, the rest to RED.
      {eighty, 80, C::YELLOW},
      {eighty, 81, C::RED},
      {eighty, 99, C::RED},
      {full, 89, C::BLUE},
      {full, 90, C::YELLOW},
      {full, 99, C::YELLOW},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RollColor(c.level, c.roll), c.expected) << "roll " << c.roll;
  }
}

TEST(ColorRollTest, TutorialStepFollowsTheStoredFlagsOnTheFirstLevelOnly) {
  struct Case {
    bool isFirstLevel;
    std::optional<int> first, second;  // stored flags; none = key absent
    TutorialStep expected;
  };
  const std::vector<Case> cases = {
      {true, std::nullopt, std::nullopt, TutorialStep::First},
      {true, 0, 1, TutorialStep::First},  // the first tutorial comes first, whatever the second
      {true, 1, std::nullopt, TutorialStep::Second},
      {true, 1, 0, TutorialStep::Second},
      {true, 1, 1, TutorialStep::None},
      {false, std::nullopt, std::nullopt, TutorialStep::None},
      {false, 1, 0, TutorialStep::None},
  };
  for (const Case& c : cases) {
    platform::MemorySettings settings;
    // A flag is written only when the case gives one, so the absent-key cases really read a
    // missing key. An absent flag must act like a stored 0: both mean that tutorial is still to be
    // played.
    if (c.first) settings.SetInt("FirstTutorial", *c.first);
    if (c.second) settings.SetInt("SecondTutorial", *c.second);
    EXPECT_EQ(GetTutorialStep(c.isFirstLevel, settings), c.expected)
        << c.isFirstLevel << " " << c.first.value_or(-1) << " " << c.second.value_or(-1);
  }
}

TEST(ColorRollTest, TutorialOverridesTheRollButStillDrawsIt) {
  // ORANGE has no chance in this level, so the ORANGE results below can only come from the
  // tutorial override.
  const LevelData level = Chances(25, 25, 25, 0, 0, 25, 0);
  platform::Random random(7), reference(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GetColorValue(level, TutorialStep::First, random), C::ORANGE);
    EXPECT_EQ(GetColorValue(level, TutorialStep::Second, random), C::BLUE);
    // Two draws match the two tutorial calls above. After twenty rounds both generators are forty
    // draws in; a tutorial call that skipped its draw would leave them out of step for the loop
    // below.
    reference.Range(0, 100);
    reference.Range(0, 100);
  }
  // One draw per call in the tutorial too, so the level's rolls continue in step.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GetColorValue(level, TutorialStep::None, random),
              RollColor(level, reference.Range(0, 100)));
  }
}

TEST(MostCommonColorTest, PrefersTheHigherColourOnATie) {
  // RED and BLUE stand at three each, and BLUE wins as the later colour in the order, not because
  // of its place in the list. The next check shows that a higher count still beats a higher
  // colour.
  EXPECT_EQ(MostCommonColor(std::vector{C::RED, C::BLUE, C::RED, C::BLUE, C::BLUE, C::RED}),
            C::BLUE);
  EXPECT_EQ(MostCommonColor(std::vector{C::RED, C::GREEN, C::RED}), C::RED);
  EXPECT_EQ(MostCommonColor(std::vector{C::GREEN}), C::GREEN);
  EXPECT_EQ(MostCommonColor(std::vector<C>{}), std::nullopt);
}

TEST(PreviewColorTest, TakesTheMostCommonColourWhenTheFirstRollIsAtMostItsChance) {
  // YELLOW leads the board but has no chance of its own, so a YELLOW preview can only come
  // from the most-common rule.
  const std::vector<C> board = {C::YELLOW, C::YELLOW, C::RED};
  // The comparison includes the chance itself, so 0 still lets roll 0 through, and 50 covers the
  // 51 rolls from 0 to 50.
  for (int mostCommon : {0, 50, 100}) {
    const LevelData level = Chances(50, 50, 0, 0, 0, 0, 0, mostCommon);
    bool sawBoundary = false;
    // Thousands of seeds are tried so that a roll exactly equal to the chance turns up; without
    // one, "less than" and "at most" could not be told apart.
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
      platform::Random random(seed);
      int tutorialIndex = 0;
      const C color = GetBlockColorValue(level, TutorialStep::None, tutorialIndex, board, random);
      // This works because the preview's first draw is the one compared with the most-common
      // chance; adding a draw before it would break the prediction.
      const int roll = FirstRoll(seed);
      EXPECT_EQ(color == C::YELLOW, roll <= mostCommon) << "seed " << seed << " roll " << roll;
      sawBoundary |= roll == mostCommon;
    }
    // Guards the test itself: the boundary roll must have occurred for 0 and 50. At 100 it is not
    // required.
    EXPECT_TRUE(sawBoundary || mostCommon == 100) << mostCommon;
  }
}

TEST(PreviewColorTest, FallsBackToTheLevelsChancesOnAnEmptyBoard) {
  // A most-common chance of 100 sends the rolls to the board's colour, but an empty board has
  // none, so the choice must drop through to the level, where GREEN holds the whole range.
  const LevelData level = Chances(0, 100, 0, 0, 0, 0, 0, 100);
  platform::Random random(3);
  int tutorialIndex = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(GetBlockColorValue(level, TutorialStep::None, tutorialIndex, {}, random), C::GREEN);
  }
}

TEST(PreviewColorTest, FirstTutorialHandsOutOrangeOnceThenBlue) {
  const LevelData level = Chances(34, 33, 33, 0, 0, 0, 0, 50);
  const std::vector<C> board = {C::RED, C::RED};
  platform::Random random(11);
  // The caller owns this index and passes it by reference from preview to preview. At 0 the first
  // tutorial gives ORANGE and moves it to 1; from then on it gives BLUE and leaves the index
  // alone.
  int tutorialIndex = 0;
  EXPECT_EQ(GetBlockColorValue(level, TutorialStep::First, tutorialIndex, board, random),
            C::ORANGE);
  EXPECT_EQ(tutorialIndex, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GetBlockColorValue(level, TutorialStep::First, tutorialIndex, board, random),
              C::BLUE);
  }
  EXPECT_EQ(tutorialIndex, 1);
}

TEST(PreviewColorTest, BetweenTheTutorialsOnlyTheLevelRollIsForcedToBlue) {
  const std::vector<C> board = {C::ORANGE, C::ORANGE, C::BLUE};
  // Starts at 1, the value the first tutorial leaves behind.
  int tutorialIndex = 1;
  platform::Random random(5);
  // Every roll takes the most-common rule: the board's colour, not the tutorial's.
  const LevelData followBoard = Chances(34, 33, 33, 0, 0, 0, 0, 100);
  EXPECT_EQ(GetBlockColorValue(followBoard, TutorialStep::Second, tutorialIndex, board, random),
            C::ORANGE);
  // No roll is at most -1, so every preview comes from the level roll, forced to BLUE.
  const LevelData followLevel = Chances(34, 33, 33, 0, 0, 0, 0, -1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(GetBlockColorValue(followLevel, TutorialStep::Second, tutorialIndex, board, random),
              C::BLUE);
  }
}

// A rising row's colours from scripted rolls (a letter a roll, R G B O P K Y).
struct RowCase {
  const char* name;
  LevelData chances;
  std::string rolls;
  int beads;
  std::string expected;
  int colorIndex;  // the repeat count after the last bead
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's raw bytes, so it must stay in the namespace of RowCase.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowColors : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowColors, ForceAChangeAtTheThirdRepeatWithBoundedRerolls) {
  const RowCase& c = GetParam();
  RowColorRun run(ColorPercents(c.chances));
  std::size_t used = 0;
  // A letter's position in the string becomes the enum value, so 'B' gives 2; the string must keep
  // the order of ColorType. EXPECT_LT does not stop the test, hence the 'R' handed out once the
  // script has run dry, which avoids reading past its end.
  auto roll = [&] {
    EXPECT_LT(used, c.rolls.size()) << "rolled more often than scripted";
    const char letter = used < c.rolls.size() ? c.rolls[used] : 'R';
    ++used;
    return static_cast<C>(std::string("RGBOPKY").find(letter));
  };
  std::string row;
  for (int i = 0; i < c.beads; ++i) row += ColorTypeLetter(run.Next(roll));
  EXPECT_EQ(row, c.expected);
  EXPECT_EQ(used, c.rolls.size()) << "every scripted roll is used, no more";
  EXPECT_EQ(run.colorIndex(), c.colorIndex);
}

const LevelData kThree = Chances(34, 33, 33, 0, 0, 0, 0);
// RED nearly always; GREEN cannot come up (0), BLUE and YELLOW can.
const LevelData kRedMostly = Chances(100, 0, 5, 0, 0, 0, 5);
const LevelData kRedOnly = Chances(100, 0, 0, 0, 0, 0, 0);
// One bead's full allowance of rolls. In the last case below, two beads take one roll each, the
// third takes these hundred and the fourth one more: 103 rolls for four beads.
const std::string kHundredReds(100, 'R');

// The count starts at 1 with the first bead, and reaching 3 forces rerolls and resets it to 0. In
// "RRRRG" the third bead rolls R, R, G and becomes GREEN with the count at 0. Because that bead
// counts as 0 and not 1, two more of its colour only bring the count to 2, which is how RRBBB can
// arise.
INSTANTIATE_TEST_SUITE_P(
    Runs, RowColors,
    ::testing::Values(
        RowCase{"ThirdRedIsRerolledUntilItDiffers", kThree, "RRRRG", 3, "RRG", 0},
        // The count rises at every repeat and never falls at a change: 1, 2, 2, 3.
        RowCase{"SecondPairIsBrokenAfterOnlyOneRepeat", kThree, "RRBBBR", 4, "RRBR", 0},
        RowCase{"ARunOfThreeMayFollowAForcedChange", kThree, "RRRBBB", 5, "RRBBB", 2},
        // The hundredth roll of the bead is still a roll.
        RowCase{"TheHundredthRollStillCounts", kRedMostly, "RR" + std::string(99, 'R') + "Y", 3,
                "RRY", 0},
        // A hundred rolls of the previous colour: the first other colour the level has.
        RowCase{"AfterAHundredRepeatsTheFirstOtherColour", kRedMostly, "RR" + kHundredReds, 3,
                "RRB", 0},
        RowCase{"WithNoOtherColourTheRollStays", kRedOnly, "RR" + kHundredReds + "R", 4, "RRRR",
                1}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Line-match search ------------------------------------------------------------------

struct Bead {
  std::string name;
  ChipColor record;
};
// Lets the searches read a record from whatever type the board holds. It returns a reference into
// the bead, so the bead must outlive its use.
const ChipColor& RecordOf(const Bead& bead) { return bead.record; }

// Keeps the order of the beads, so the comparisons below check the order of a result as well as
// its members.
std::vector<std::string> Names(const std::vector<Bead>& beads) {
  std::vector<std::string> names;
  for (const Bead& bead : beads) names.push_back(bead.name);
  return names;
}

Bead G(const char* name, int row, int coloumn) { return {name, ChipColor(row, coloumn, C::GREEN)}; }

struct LineCase {
  const char* name;
  std::vector<Bead> board;  // in creation order
  Bead bead;                // the bead looked at; on the board only when listed there
  std::vector<std::string> expected;
};
using testing_support::PrintTo;

class LineSearch : public testing::TestWithParam<LineCase> {};

TEST_P(LineSearch, FindsStraightRunsOfTheBeadsColour) {
  const LineCase& c = GetParam();
  const auto result = GetDetonableColorHandlers(c.board, c.bead, RecordOf);
  EXPECT_EQ(Names(result), c.expected);
  // A line needs three beads counting the one looked at, so a result is either empty or longer
  // than two. The yes-or-no search must agree with the listing one.
  EXPECT_EQ(HasDetonableColorHandlers(c.board, c.bead, RecordOf), c.expected.size() > 2);
}

// Rows grow downward, so "up" has the smaller row. Results run right, left, down, up, nearest
// first, with the bead itself last, whatever the creation order. The two lines are judged
// separately: one neighbour to the right and one below make two pairs, not a line of three.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSearch,
    testing::Values(
        LineCase{"RowOfThree",
                 {G("left", 4, 1), G("B", 4, 2), G("right", 4, 3)},
                 G("B", 4, 2),
                 {"right", "left", "B"}},
        LineCase{
            "GapEndsTheRun", {G("B", 4, 2), G("next", 4, 3), G("far", 4, 5)}, G("B", 4, 2), {}},
        LineCase{"BothLinesNearestFirst",
                 {G("upFar", 2, 3), G("leftFar", 4, 1), G("up", 3, 3), G("left", 4, 2)},
                 G("B", 4, 3),
                 {"left", "leftFar", "up", "upFar", "B"}},
        LineCase{"VerticalRunDownward",
                 {G("down", 3, 1), G("downFar", 4, 1)},
                 G("B", 2, 1),
                 {"down", "downFar", "B"}},
        LineCase{"CrossListsBothLines",
                 {G("up", 2, 2), G("left", 3, 1), G("right", 3, 3), G("down", 4, 2)},
                 G("B", 3, 2),
                 {"right", "left", "down", "up", "B"}},
        LineCase{"LShapeIsNoLine", {G("right", 4, 3), G("down", 5, 2)}, G("B", 4, 2), {}},
        LineCase{"DiagonalIsNoLine", {G("d1", 3, 3), G("d2", 2, 4)}, G("B", 4, 2), {}},
        LineCase{"OtherColoursBreakTheRun",
                 {{"red", ChipColor(4, 3, C::RED)}, G("far", 4, 4), G("left", 4, 1)},
                 G("B", 4, 2),
                 {}},
        // Records are not moved when beads fall, so two beads can name one cell.
        LineCase{"BeadsBookedIntoTheSameCellAreSkipped",
                 {G("twin", 4, 2), G("left", 4, 1), G("right", 4, 3)},
                 G("B", 4, 2),
                 {"right", "left", "B"}},
        LineCase{"ASecondBeadInOneCellEndsTheRun",
                 {G("next", 4, 3), G("nextTwin", 4, 3), G("far", 4, 4)},
                 G("B", 4, 2),
                 {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(JokerSearchTest, SweepsTheRowsAndColumnsOfTheJokersOncePerCell) {
  const std::vector<Bead> board = {
      {"r3c0", ChipColor(3, 0, C::RED)},     {"j1", ChipColor(3, 1, C::YELLOW)},
      {"r5c1", ChipColor(5, 1, C::BLUE)},    {"r5c4", ChipColor(5, 4, C::PINK)},
      {"j2", ChipColor(3, 4, C::YELLOW)},    {"r6c2", ChipColor(6, 2, C::GREEN)},
      {"r5c1twin", ChipColor(5, 1, C::RED)},
  };
  // The jokers at (3, 1) and (3, 4) cover row 3 and columns 1 and 4, which leaves out r6c2. The
  // expected list goes column by column from the top: (3, 0), (3, 1), (5, 1), (3, 4), (5, 4). Cell
  // (5, 1) holds two beads and yields the one listed first; the jokers themselves appear once
  // each.
  const std::vector<Bead> jokers = {board[1], board[4]};
  EXPECT_EQ(Names(GetJokerDetonableColorHandlers(board, jokers, RecordOf)),
            (std::vector<std::string>{"r3c0", "j1", "r5c1", "j2", "r5c4"}));
}

// These are three-way results, not a less-than test: both -1 and 1 convert to true, so the
// functions cannot be handed to std::sort as they are. Beads that differ in column and colour
// still compare equal by row.
TEST(SortTest, ComparesByOneCoordinate) {
  const ChipColor top(1, 5, C::RED), bottom(6, 2, C::RED), sameRow(1, 0, C::BLUE);
  EXPECT_EQ(SortByRowIndex(top, bottom), -1);
  EXPECT_EQ(SortByRowIndex(bottom, top), 1);
  EXPECT_EQ(SortByRowIndex(top, sameRow), 0);
  EXPECT_EQ(SortByColoumnIndex(top, bottom), 1);
  EXPECT_EQ(SortByColoumnIndex(sameRow, bottom), -1);
}

}  // namespace
}  // namespace Pomelo
