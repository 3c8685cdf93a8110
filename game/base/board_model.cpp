/*
 * Keeps every bead's record in a list that only grows, so an id is an index that stays good after
 * the bead leaves. Placing and removing adjust a count per column, kept apart from the list of
 * beads on the board: the fullness queries read the counts, while the row queries scan the
 * records. A bead must be booked before it is placed.
 */
#include "game/base/board_model.h"

#include <algorithm>

namespace Pomelo {

BoardModel::BeadId BoardModel::Book(ChipColor record) {
  records_.push_back(record);
  return static_cast<BeadId>(records_.size() - 1);
}

void BoardModel::Recolor(BeadId id, ColorType color) {
  records_.at(static_cast<std::size_t>(id)).colorType = color;
}

void BoardModel::Lower(BeadId id, int rows) {
  // Rows count down from the top, so adding lowers the bead; its column stays, so no count
  // changes.
  records_.at(static_cast<std::size_t>(id)).rowIndex += rows;
}

void BoardModel::Place(BeadId id) {
  onBoard_.push_back(id);
  ++heights_[Record(id).coloumnIndex];
}

void BoardModel::PlaceRising(BeadId id) {
  Place(id);
  rising_.push_back(id);
}

void BoardModel::Remove(BeadId id) {
  std::erase(onBoard_, id);
  --heights_[Record(id).coloumnIndex];
}

int BoardModel::Height(int coloumn) const {
  const auto at = heights_.find(coloumn);
  return at == heights_.end() ? 0 : at->second;
}

// The whole-board queries walk the level's own columns, so a board wider than it is tall is
// judged by all of its columns, and a count past the top never reopens its column.

bool BoardModel::HasBeadInAllTopRow() const {
  for (int n = 0; n < coloumn_; ++n) {
    if (Height(n) >= row_) return true;
  }
  return false;
}

bool BoardModel::HasAllBeadInUnderTopRow() const {
  // With no columns the loop would find no mismatch and answer true.
  if (coloumn_ < 1) return false;
  for (int n = 0; n < coloumn_; ++n) {
    if (Height(n) != row_ - 1) return false;
  }
  return true;
}

bool BoardModel::HasBeadInAllUnderTopRow() const {
  for (int n = 0; n < coloumn_; ++n) {
    if (Height(n) >= row_ - 1) return true;
  }
  return false;
}

bool BoardModel::HasFirstRowAtTop() const {
  return std::any_of(onBoard_.begin(), onBoard_.end(),
                     [this](BeadId id) { return Record(id).rowIndex == 0; });
}

std::optional<int> BoardModel::TopRow(int coloumn) const {
  std::optional<int> top;
  for (BeadId id : onBoard_) {
    const ChipColor& r = Record(id);
    // The smallest index is the highest row: beads in rows 5, 3 and 4 give 3.
    if (r.coloumnIndex == coloumn && (!top || r.rowIndex < *top)) top = r.rowIndex;
  }
  return top;
}

std::vector<BoardModel::BeadId> BoardModel::Above(int row, int coloumn) const {
  std::vector<BeadId> above;
  for (BeadId id : onBoard_) {
    const ChipColor& r = Record(id);
    if (r.coloumnIndex == coloumn && r.rowIndex < row) above.push_back(id);
  }
  return above;
}

}  // namespace Pomelo
