#pragma once

#include <string>

#include "game/base/board_model.h"
#include "platform/storage/settings.h"

namespace Pomelo {

// The per-column bead counters kept in stored settings under "Coloumn0", "Coloumn1", ...: the
// board model's column counts as tests, replays and tools read them. The board writes a
// column's counter whenever its count changes; nothing in play reads them back.
class ColoumnCounters {
 public:
  /// The stored key of a column's counter: "Coloumn" + the column in decimal.
  static std::string Key(int coloumn);
  /// Writes 0 to every counter key that exists, whatever its column; creates no key.
  static void ResetColoumnPlayerPrefs(platform::Settings& settings);
  /// Writes `coloumn`'s count in `board` to its counter.
  static void Store(platform::Settings& settings, const BoardModel& board, int coloumn);
};

}  // namespace Pomelo
