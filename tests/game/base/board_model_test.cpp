#include "game/base/board_model.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "game/base/coloumn_counters.h"
#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"

namespace Pomelo {
namespace {

// Books and places `count` beads into `coloumn` (a negative count: one bead counted out that
// many times, as a bead burst by several groups is).
void Fill(BoardModel& board, int coloumn, int count) {
  for (int n = 0; n < count; ++n) {
    board.Place(board.Book(ChipColor(board.row() - 1 - n, coloumn, ColorType::RED)));
  }
  if (count >= 0) return;
  const BoardModel::BeadId gone = board.Book(ChipColor(0, coloumn, ColorType::RED));
  for (int n = 0; n < -count; ++n) board.Remove(gone);
}

TEST(ColoumnCountersTest, StoreTheModelsColumnCounts) {
  platform::MemorySettings settings;
  BoardModel board(7, 6);
  Fill(board, 2, 2);
  board.Remove(board.OnBoard().front());
  ColoumnCounters::Store(settings, board, 2);
  EXPECT_EQ(settings.GetInt("Coloumn2"), 1);
  // No lower bound: a bead counted out twice leaves its column below empty.
  Fill(board, 4, -1);
  ColoumnCounters::Store(settings, board, 4);
  EXPECT_EQ(settings.GetInt("Coloumn4"), -1);
  EXPECT_EQ(ColoumnCounters::Key(12), "Coloumn12");
}

TEST(ColoumnCountersTest, ResetZeroesEveryCounterKeyThatExistsAndCreatesNone) {
  platform::MemorySettings fresh;
  ColoumnCounters::ResetColoumnPlayerPrefs(fresh);
  EXPECT_TRUE(fresh.Keys().empty());

  // Left over from a six-column level, and from a wide one.
  platform::MemorySettings played;
  for (int n = 0; n < 6; ++n) played.SetInt("Coloumn" + std::to_string(n), n + 1);
  played.SetInt("Coloumn10", 5);
  played.SetInt("level", 4);
  played.SetInt("ColoumnX", 3);  // not a counter key
  ColoumnCounters::ResetColoumnPlayerPrefs(played);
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
  std::map<int, int> counters;                                // column -> its count
  bool someColumnFull;                                        // HasBeadInAllTopRow
  bool allOneBelowTop;                                        // HasAllBeadInUnderTopRow
  bool someOneBelowTopOrMore;                                 // HasBeadInAllUnderTopRow
  std::optional<std::pair<int, bool>> topRow = std::nullopt;  // HasBeadInTopRow(column)
};
using testing_support::PrintTo;

class ColoumnCounterQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(ColoumnCounterQueries, CompareTheColumnCountsWithTheRowCount) {
  const QueryCase& c = GetParam();
  BoardModel counters(c.row, c.coloumn);
  for (const auto& [coloumn, count] : c.counters) Fill(counters, coloumn, count);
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
        // A bead booked into a column the level lacks is not consulted.
        QueryCase{"KeyBeyondTheColumns", 7, 6, {{6, 7}}, false, false, false},
        QueryCase{"NegativeCounter", 7, 6, {{0, -1}}, false, false, false, std::pair{0, false}}),
    [](const auto& test) { return std::string(test.param.name); });

// The cells the rules book, not where beads are: a column's top is its highest booked row, a
// bead that left the board keeps its record but answers nothing, and the rising row is the
// board's until the rise ends.
TEST(BoardModelTest, AnswersWhatIsWhereByTheBookedCells) {
  BoardModel board(7, 6);
  EXPECT_FALSE(board.TopRow(1));
  const BoardModel::BeadId low = board.Book(ChipColor(6, 1, ColorType::RED));
  const BoardModel::BeadId high = board.Book(ChipColor(4, 1, ColorType::BLUE));
  const BoardModel::BeadId other = board.Book(ChipColor(0, 3, ColorType::GREEN));
  EXPECT_TRUE(board.OnBoard().empty());  // booked, not placed yet
  for (BoardModel::BeadId id : {low, high, other}) board.Place(id);
  EXPECT_EQ(board.TopRow(1), 4);
  EXPECT_EQ(board.Above(6, 1), (std::vector<BoardModel::BeadId>{high}));
  EXPECT_TRUE(board.HasFirstRowAtTop());

  board.Remove(other);
  EXPECT_FALSE(board.HasFirstRowAtTop());
  EXPECT_EQ(board.Record(other).coloumnIndex, 3);
  EXPECT_EQ(board.Height(3), 0);
  board.Lower(high, 1);
  board.Recolor(high, ColorType::RED);
  EXPECT_EQ(board.Record(high).rowIndex, 5);
  EXPECT_EQ(board.Record(high).colorType, ColorType::RED);
  EXPECT_EQ(board.Height(1), 2);

  const BoardModel::BeadId risen = board.Book(ChipColor(7, 0, ColorType::RED));
  board.PlaceRising(risen);
  EXPECT_EQ(board.RisingRow().size(), 1U);
  EXPECT_EQ(board.OnBoard().back(), risen);
  board.EndRise();
  EXPECT_TRUE(board.RisingRow().empty());
  EXPECT_EQ(board.Height(0), 1);
}

TEST(BoardModelTest, IsFullWithAsManyBeadsOnItAsCells) {
  BoardModel board(2, 2);
  for (int c = 0; c < 2; ++c) Fill(board, c, 2);
  EXPECT_TRUE(board.IsGridFull());
  board.Remove(board.OnBoard().back());
  EXPECT_FALSE(board.IsGridFull());
}

}  // namespace
}  // namespace Pomelo
