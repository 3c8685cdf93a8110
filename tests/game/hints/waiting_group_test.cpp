// The rules the hints read without a scene: a group waiting on the board for its colour, and
// the stored marks of the hints shown, read as every stored value is.
#include "game/hints/waiting_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hints/hint_book.h"
#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace {

using Pomelo::HasWaitingGroup;
using testing_support::PrintTo;

struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  bool waiting;
};

class WaitingGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(WaitingGroup, IsThreeOfAColourEachTouchingTheNext) {
  EXPECT_EQ(HasWaitingGroup(GetParam().rows), GetParam().waiting);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WaitingGroup,
    ::testing::Values(GroupCase{"Empty", {}, false}, GroupCase{"NoBeads", {"...", "..."}, false},
                      GroupCase{"ThreeInARow", {"......", "GRRRBG"}, true},
                      GroupCase{"ThreeUpAColumn", {"R..", "R..", "R.."}, true},
                      // Corners touch, as a landed bead's probe reaches them.
                      GroupCase{"ThreeByTheirCorners", {"R..", ".R.", "..R"}, true},
                      GroupCase{"AnL", {"....", "B...", "BB.."}, true},
                      GroupCase{"TwoPairsApart", {"RR.RR", "GBGBG"}, false},
                      GroupCase{"TwoOfEachColour", {"RGB", "GBR"}, false},
                      // A gap of one cell parts them.
                      GroupCase{"ThreeWithAGap", {"R.RR", "GBGB"}, false},
                      GroupCase{"RainbowBeadsAreNoColour", {"CCC", "RGB"}, false},
                      GroupCase{"RaggedRows", {"R", "RR", ""}, true}),
    [](const auto& test) { return std::string(test.param.name); });

struct ShownCase {
  const char* name;
  std::function<void(platform::Settings&)> store;
  bool shown;
  bool complains;
};

class StoredHint : public ::testing::TestWithParam<ShownCase> {};

TEST_P(StoredHint, IsShownOnlyWhenItsKeyHoldsOne) {
  const ShownCase& c = GetParam();
  platform::MemorySettings settings;
  c.store(settings);
  StoredComplaints complaints;
  EXPECT_EQ(Pomelo::ReadHintShown(settings, Pomelo::Hint::Rise, &complaints), c.shown);
  EXPECT_EQ(complaints.Names("HintRise"), c.complains);
  // Each hint has a key of its own.
  EXPECT_FALSE(Pomelo::ReadHintShown(settings, Pomelo::Hint::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredHint,
    ::testing::Values(
        ShownCase{"Missing", [](auto&) {}, false, false},
        ShownCase{"Marked", [](auto& s) { Pomelo::MarkHintShown(s, Pomelo::Hint::Rise); }, true,
                  false},
        ShownCase{"Zero", [](auto& s) { s.SetInt("HintRise", 0); }, false, false},
        ShownCase{"OutOfRange", [](auto& s) { s.SetInt("HintRise", 7); }, false, true},
        ShownCase{"Float", [](auto& s) { s.SetFloat("HintRise", 1.0f); }, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
