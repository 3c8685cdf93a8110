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

std::string ColoumnCounters::Key(int coloumn) {
  return std::string(kPrefix) + std::to_string(coloumn);
}

void ColoumnCounters::ResetColoumnPlayerPrefs(platform::Settings& settings) {
  // Every stored counter, so a wide level never starts with a stale count.
  for (const std::string& key : settings.Keys()) {
    if (IsCounterKey(key)) settings.SetInt(key, 0);
  }
}

void ColoumnCounters::Store(platform::Settings& settings, const BoardModel& board, int coloumn) {
  settings.SetInt(Key(coloumn), board.Height(coloumn));
}

}  // namespace Pomelo
