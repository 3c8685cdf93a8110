#include "game/base/coloumn_counters.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace Pomelo {
namespace {

TEST(ColoumnCountersTest, CountsBeadsInAndOutOfAColumn) {
  platform::MemorySettings settings;
  ColoumnCounters counters(settings, 7, 6);
  counters.AddColoumnPlayerPrefs(2);
  counters.AddColoumnPlayerPrefs(2);
  counters.RemoveColoumnPlayerPrefs(2);
  EXPECT_EQ(settings.GetInt("Coloumn2"), 1);
  // No lower bound: a column can be counted below empty.
  counters.RemoveColoumnPlayerPrefs(4);
  EXPECT_EQ(settings.GetInt("Coloumn4"), -1);
  EXPECT_EQ(ColoumnCounters::Key(12), "Coloumn12");
}

TEST(ColoumnCountersTest, ResetZeroesEveryCounterKeyThatExistsAndCreatesNone) {
  platform::MemorySettings fresh;
  ColoumnCounters(fresh, 7, 6).ResetColoumnPlayerPrefs();
  EXPECT_TRUE(fresh.Keys().empty());

  // Left over from a six-column level, and from a wide one.
  platform::MemorySettings played;
  for (int n = 0; n < 6; ++n) played.SetInt("Coloumn" + std::to_string(n), n + 1);
  played.SetInt("Coloumn10", 5);
  played.SetInt("level", 4);
  played.SetInt("ColoumnX", 3);  // not a counter key
  ColoumnCounters(played, 7, 4).ResetColoumnPlayerPrefs();
  for (int n = 0; n < 6; ++n) EXPECT_EQ(played.GetInt("Coloumn" + std::to_string(n)), 0) << n;
  EXPECT_EQ(played.GetInt("Coloumn10"), 0);
  EXPECT_FALSE(played.HasKey("Coloumn6"));
  EXPECT_EQ(played.GetInt("level"), 4);
  EXPECT_EQ(played.GetInt("ColoumnX"), 3);
}

struct QueryCase {
  const char* name;
  int row;
  int coloumn;
  std::map<int, int> counters;  // column -> stored count; other keys absent
  bool someColumnFull;          // HasBeadInAllTopRow
  bool allOneBelowTop;          // HasAllBeadInUnderTopRow
  bool someOneBelowTopOrMore;   // HasBeadInAllUnderTopRow
  std::optional<std::pair<int, bool>> topRow = std::nullopt;  // HasBeadInTopRow(column)
};
using testing_support::PrintTo;

class ColoumnCounterQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(ColoumnCounterQueries, CompareTheStoredCountsWithTheRowCount) {
  const QueryCase& c = GetParam();
  platform::MemorySettings settings;
  for (const auto& [coloumn, count] : c.counters) {
    settings.SetInt("Coloumn" + std::to_string(coloumn), count);
  }
  const ColoumnCounters counters(settings, c.row, c.coloumn);
  EXPECT_EQ(counters.HasBeadInAllTopRow(), c.someColumnFull);
  EXPECT_EQ(counters.HasAllBeadInUnderTopRow(), c.allOneBelowTop);
  EXPECT_EQ(counters.HasBeadInAllUnderTopRow(), c.someOneBelowTopOrMore);
  if (c.topRow) {
    EXPECT_EQ(counters.HasBeadInTopRow(c.topRow->first), c.topRow->second);
  }
}

std::map<int, int> Uniform(int coloumns, int count) {
  std::map<int, int> counters;
  for (int n = 0; n < coloumns; ++n) counters[n] = count;
  return counters;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColoumnCounterQueries,
    testing::Values(
        QueryCase{"FreshInstall", 7, 6, {}, false, false, false, std::pair{0, false}},
        QueryCase{"OneColumnFull", 7, 6, {{3, 7}, {0, 2}}, true, false, true, std::pair{3, true}},
        QueryCase{"SevenRowsAllOneBelowTop", 7, 6, Uniform(6, 6), false, true, true},
        QueryCase{"SevenRowsFiveOneBelowTop", 7, 6, Uniform(5, 6), false, false, true},
        // Every column of the level counts, however many rows it has.
        QueryCase{"EightRowsAllOneBelowTop", 8, 6, Uniform(6, 7), false, true, true},
        // A board wider than tall: its last column is judged too.
        QueryCase{"WideBoardFullLastColumn", 5, 6, {{5, 5}}, true, false, true, std::pair{5, true}},
        // A counter run past the top keeps its column full.
        QueryCase{"CounterAboveTheTop", 7, 6, {{2, 8}}, true, false, true, std::pair{2, true}},
        // A key with no column of the level behind it is not consulted.
        QueryCase{"KeyBeyondTheColumns", 7, 6, {{6, 7}}, false, false, false},
        QueryCase{"NegativeCounter", 7, 6, {{0, -1}}, false, false, false, std::pair{0, false}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace Pomelo
