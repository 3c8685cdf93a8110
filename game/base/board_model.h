#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "game/base/cell_records.h"
#include "game/base/color_type.h"

namespace Pomelo {

// What is on the board as the rules see it: every bead's booked cell and colour, which beads
// stand on the board (in the order they came), each column's count and the row a rise adds.
// The beads on screen are its views. A booked cell moves only when the rules move it (a
// line-match fall), not when a bead falls or rises physically, so it can lag the picture on
// purpose: the rules decide from the cells booked, the trace shows where the beads are.
class BoardModel {
 public:
  /// A bead's handle in the model; a bead keeps its record after it leaves the board.
  using BeadId = int;

  BoardModel() = default;
  /// An empty board of `row` rows and `coloumn` columns.
  BoardModel(int row, int coloumn) : row_(row), coloumn_(coloumn) {}

  int row() const { return row_; }
  int coloumn() const { return coloumn_; }

  /// Books a record for a bead that is not on the board yet.
  BeadId Book(ChipColor record);
  /// The record of a booked bead.
  const ChipColor& Record(BeadId id) const { return records_.at(static_cast<std::size_t>(id)); }
  void Recolor(BeadId id, ColorType color);
  /// A line-match fall: the record moves `rows` cells down.
  void Lower(BeadId id, int rows);

  /// The bead stands on the board and counts into its record's column.
  void Place(BeadId id);
  /// Like Place, and the bead belongs to the row the rise adds until EndRise.
  void PlaceRising(BeadId id);
  /// The risen row is part of the board now.
  void EndRise() { rising_.clear(); }
  /// The bead leaves the board (when it stood on it) and its column counts one out. The
  /// count goes down at every call, as the stored counters always have: a bead burst by two
  /// groups of one check is counted out twice, and the column reads that much emptier.
  void Remove(BeadId id);

  /// The beads on the board, in the order they came.
  std::span<const BeadId> OnBoard() const { return onBoard_; }
  /// The beads of the row a rise adds, left to right; empty outside a rise.
  std::span<const BeadId> RisingRow() const { return rising_; }

  /// The beads counted into `coloumn`: what decides whether it is full.
  int Height(int coloumn) const;

  // The four column queries keep the rules' own names, which say "all" where they ask about
  // any one column: read the comment, not the name.

  /// Whether `coloumn` is full: its count is `row` or more.
  bool HasBeadInTopRow(int coloumn) const { return Height(coloumn) >= row_; }
  /// Whether some column of the level (any one, not all) is full. The loss check's "no room"
  /// and the row rise's refusal.
  bool HasBeadInAllTopRow() const;
  /// Whether every column of the level counts exactly `row` - 1.
  bool HasAllBeadInUnderTopRow() const;
  /// Whether some column of the level (any one, not all) counts `row` - 1 or more. The
  /// red-line warning shows while this holds.
  bool HasBeadInAllUnderTopRow() const;

  /// As many beads on the board as it has cells (beads of a rising row count too).
  bool IsGridFull() const { return static_cast<int>(onBoard_.size()) == row_ * coloumn_; }
  /// Some bead on the board is booked into the top row.
  bool HasFirstRowAtTop() const;
  /// The topmost booked row of `coloumn`'s beads on the board; none when it has none.
  std::optional<int> TopRow(int coloumn) const;
  /// The beads on the board booked into `coloumn` above `row`, in board order.
  std::vector<BeadId> Above(int row, int coloumn) const;

 private:
  int row_ = 0;
  int coloumn_ = 0;
  std::vector<ChipColor> records_;
  std::vector<BeadId> onBoard_;
  std::vector<BeadId> rising_;
  std::map<int, int> heights_;  // by column; a record may name a column the level lacks
};

}  // namespace Pomelo
