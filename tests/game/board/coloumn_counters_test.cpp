#include "game/board/coloumn_counters.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/storage/memory_settings.h"

namespace Pomelo {
namespace {

TEST(ColoumnCountersTest, CountsBeadsInAndOutOfAColumn) {
  platform::MemorySettings settings;
  ColoumnCounters counters(settings, 7);
  counters.AddColoumnPlayerPrefs(2);
  counters.AddColoumnPlayerPrefs(2);
  counters.RemoveColoumnPlayerPrefs(2);
  EXPECT_EQ(settings.GetInt("Coloumn2"), 1);
  // No lower bound: a column can be counted below empty.
  counters.RemoveColoumnPlayerPrefs(4);
  EXPECT_EQ(settings.GetInt("Coloumn4"), -1);
  EXPECT_EQ(ColoumnCounters::Key(12), "Coloumn12");
}

TEST(ColoumnCountersTest, ResetClearsOnlyTheTenKeysThatExist) {
  platform::MemorySettings fresh;
  ColoumnCounters(fresh, 7).ResetColoumnPlayerPrefs();
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(fresh.HasKey("Coloumn" + std::to_string(n))) << n;

  // Left over from a six-column level, plus a key no reset reaches.
  platform::MemorySettings played;
  for (int n = 0; n < 6; ++n) played.SetInt("Coloumn" + std::to_string(n), n + 1);
  played.SetInt("Coloumn10", 5);
  ColoumnCounters(played, 7).ResetColoumnPlayerPrefs();
  for (int n = 0; n < 6; ++n) EXPECT_EQ(played.GetInt("Coloumn" + std::to_string(n)), 0) << n;
  EXPECT_FALSE(played.HasKey("Coloumn6"));
  EXPECT_EQ(played.GetInt("Coloumn10"), 5);
}

struct QueryCase {
  const char* name;
  int row;
  std::map<int, int> counters;  // column -> stored count; other keys absent
  bool allTopRow;               // HasBeadInAllTopRow
  bool allUnderTopRow;          // HasAllBeadInUnderTopRow
  bool anyUnderTopRow;          // HasBeadInAllUnderTopRow
  std::optional<std::pair<int, bool>> topRow = std::nullopt;  // HasBeadInTopRow(column)
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class ColoumnCounterQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(ColoumnCounterQueries, CompareTheStoredCountsWithTheRowCount) {
  const QueryCase& c = GetParam();
  platform::MemorySettings settings;
  for (const auto& [coloumn, count] : c.counters) {
    settings.SetInt("Coloumn" + std::to_string(coloumn), count);
  }
  const ColoumnCounters counters(settings, c.row);
  EXPECT_EQ(counters.HasBeadInAllTopRow(), c.allTopRow);
  EXPECT_EQ(counters.HasAllBeadInUnderTopRow(), c.allUnderTopRow);
  EXPECT_EQ(counters.HasBeadInAllUnderTopRow(), c.anyUnderTopRow);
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
        QueryCase{"FreshInstall", 7, {}, false, false, false, std::pair{0, false}},
        QueryCase{"OneColumnFull", 7, {{3, 7}, {0, 2}}, true, false, true, std::pair{3, true}},
        // 7 x 6: key 6 has no column and reads 0, so six columns at 6 make row - 1 of them.
        QueryCase{"SevenRowsAllOneBelowTop", 7, Uniform(6, 6), false, true, true},
        QueryCase{"SevenRowsFiveOneBelowTop", 7, Uniform(5, 6), false, false, true},
        // Exactly row - 1 of them: seven counters one below the top are one too many.
        QueryCase{"SevenRowsSevenOneBelowTop", 7, Uniform(7, 6), false, false, true},
        // 8 x 6: six columns can never make the seven that row - 1 asks for.
        QueryCase{"EightRowsAllOneBelowTop", 8, Uniform(6, 7), false, false, true},
        // 5 rows: only keys 0 to 4 are consulted, so column 5 standing full goes unseen.
        QueryCase{
            "FullColumnBeyondTheRowCount", 5, {{5, 5}}, false, false, false, std::pair{5, true}},
        // Equality, not "at least": a counter run past the top no longer reads as full.
        QueryCase{"CounterAboveTheTop", 7, {{2, 8}}, false, false, true, std::pair{2, false}},
        QueryCase{"NegativeCounter", 7, {{0, -1}}, false, false, false, std::pair{0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Pomelo
