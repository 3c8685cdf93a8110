// A level's goals in words, as the first level says them under its board.
#include "game/base/goal_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/named_case.h"

namespace {

using Pomelo::ColorType;

struct WordsCase {
  // Becomes the test's name suffix through the lambda below, so googletest needs it unique in the
  // list and free of spaces and punctuation.
  const char* name;
  // Order matters: the words name the goals in the order given here, with no sorting by colour or
  // count.
  std::vector<Pomelo::Goal> goals;
  const char* words;
};
using testing_support::PrintTo;

class GoalWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(GoalWords, SayEachCountAndColourInOneLine) {
  EXPECT_EQ(Pomelo::GoalWords(GetParam().goals), GetParam().words);
}

// The cases pin the joining: commas, then "and" before the last goal, and "bead" for a count of 1.
// COLORFUL alone reads "24 beads of any colour", but listed last after other colours it ends the
// line without "beads". No goals give an empty line, without even "Burst".
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalWords,
    ::testing::Values(
        WordsCase{"TheFirstLevels",
                  {{ColorType::ORANGE, 5}, {ColorType::BLUE, 4}},
                  "Burst 5 orange and 4 blue beads"},
        WordsCase{"One", {{ColorType::RED, 1}}, "Burst 1 red bead"},
        WordsCase{"Three",
                  {{ColorType::RED, 6}, {ColorType::GREEN, 6}, {ColorType::PINK, 2}},
                  "Burst 6 red, 6 green and 2 pink beads"},
        WordsCase{"AnyColourAlone", {{ColorType::COLORFUL, 24}}, "Burst 24 beads of any colour"},
        WordsCase{"AnyColourLast",
                  {{ColorType::YELLOW, 6}, {ColorType::PURPLE, 3}, {ColorType::COLORFUL, 12}},
                  "Burst 6 yellow, 3 purple and 12 of any colour"},
        WordsCase{"AnyColourFirst",
                  {{ColorType::COLORFUL, 12}, {ColorType::BLUE, 3}},
                  "Burst 12 of any colour and 3 blue beads"},
        WordsCase{"None", {}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
