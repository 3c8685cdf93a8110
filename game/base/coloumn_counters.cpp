#include "game/base/coloumn_counters.h"

namespace Pomelo {

namespace {
constexpr std::string_view kPrefix = "Coloumn";

// "Coloumn" followed by decimal digits only: the key of a column's counter.
bool IsCounterKey(const std::string& key) {
  if (key.size() <= kPrefix.size() || key.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  for (std::size_t i = kPrefix.size(); i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return false;
  }
  return true;
}
}  // namespace

// The whole-board queries walk the level's own columns, so a board wider than
// it is tall is judged by all of its columns, and a counter that overshoots
// the top never reopens its column.

std::string ColoumnCounters::Key(int coloumn) {
  return std::string(kPrefix) + std::to_string(coloumn);
}

int ColoumnCounters::Count(int coloumn) const { return settings_.GetInt(Key(coloumn)); }

void ColoumnCounters::ResetColoumnPlayerPrefs() {
  // Every stored counter, so a wide level never starts with a stale count.
  for (const std::string& key : settings_.Keys()) {
    if (IsCounterKey(key)) settings_.SetInt(key, 0);
  }
}

void ColoumnCounters::AddColoumnPlayerPrefs(int coloumn) {
  settings_.SetInt(Key(coloumn), Count(coloumn) + 1);
}

void ColoumnCounters::RemoveColoumnPlayerPrefs(int coloumn) {
  settings_.SetInt(Key(coloumn), Count(coloumn) - 1);
}

bool ColoumnCounters::HasBeadInTopRow(int coloumn) const { return Count(coloumn) >= row_; }

bool ColoumnCounters::HasBeadInAllTopRow() const {
  for (int n = 0; n < coloumn_; ++n) {
    if (Count(n) >= row_) return true;
  }
  return false;
}

bool ColoumnCounters::HasAllBeadInUnderTopRow() const {
  if (coloumn_ < 1) return false;
  for (int n = 0; n < coloumn_; ++n) {
    if (Count(n) != row_ - 1) return false;
  }
  return true;
}

bool ColoumnCounters::HasBeadInAllUnderTopRow() const {
  for (int n = 0; n < coloumn_; ++n) {
    if (Count(n) >= row_ - 1) return true;
  }
  return false;
}

}  // namespace Pomelo
