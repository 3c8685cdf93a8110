#include "game/board/coloumn_counters.h"

namespace Pomelo {

// The whole-board queries walk the keys 0 to row - 1, not the level's columns: a key with
// no column behind it reads 0, and on a level with fewer rows than columns the rightmost
// columns are never consulted. Levels are made with at least as many rows as columns.

std::string ColoumnCounters::Key(int coloumn) { return "Coloumn" + std::to_string(coloumn); }

int ColoumnCounters::Count(int coloumn) const { return settings_.GetInt(Key(coloumn)); }

void ColoumnCounters::ResetColoumnPlayerPrefs() {
  for (int n = 0; n < kResetColoumnCount; ++n) {
    if (settings_.HasKey(Key(n))) settings_.SetInt(Key(n), 0);
  }
}

void ColoumnCounters::AddColoumnPlayerPrefs(int coloumn) {
  settings_.SetInt(Key(coloumn), Count(coloumn) + 1);
}

void ColoumnCounters::RemoveColoumnPlayerPrefs(int coloumn) {
  settings_.SetInt(Key(coloumn), Count(coloumn) - 1);
}

bool ColoumnCounters::HasBeadInTopRow(int coloumn) const { return Count(coloumn) == row_; }

bool ColoumnCounters::HasBeadInAllTopRow() const {
  for (int n = 0; n < row_; ++n) {
    if (Count(n) == row_) return true;
  }
  return false;
}

bool ColoumnCounters::HasAllBeadInUnderTopRow() const {
  int underTop = 0;
  for (int n = 0; n < row_; ++n) {
    if (Count(n) == row_ - 1) ++underTop;
  }
  return underTop == row_ - 1;
}

bool ColoumnCounters::HasBeadInAllUnderTopRow() const {
  for (int n = 0; n < row_; ++n) {
    if (Count(n) >= row_ - 1) return true;
  }
  return false;
}

}  // namespace Pomelo
