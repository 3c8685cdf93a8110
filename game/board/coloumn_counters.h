#pragma once

#include <string>

#include "platform/storage/settings.h"

namespace Pomelo {

// The per-column bead counters kept in stored settings under "Coloumn0", "Coloumn1", ...
// They count beads into a column as soon as the game commits to them (a tap, a rising row),
// so they, not the beads' positions, decide whether a column or the board is full.
class ColoumnCounters {
 public:
  /// How many counter keys the reset clears, whatever the level's width.
  static constexpr int kResetColoumnCount = 10;

  /// Counters in `settings` for a level of `row` rows; `settings` must outlive this.
  ColoumnCounters(platform::Settings& settings, int row) : settings_(settings), row_(row) {}

  /// The stored key of a column's counter: "Coloumn" + the column in decimal.
  static std::string Key(int coloumn);
  /// The counter of `coloumn`; 0 when it was never written.
  int Count(int coloumn) const;

  /// Writes 0 to the keys of columns 0 to 9 that exist; creates no key.
  void ResetColoumnPlayerPrefs();
  /// Counts one more bead into `coloumn`.
  void AddColoumnPlayerPrefs(int coloumn);
  /// Counts one bead out of `coloumn`; the counter may go below 0.
  void RemoveColoumnPlayerPrefs(int coloumn);

  /// True when the counter of `coloumn` equals `row` exactly.
  bool HasBeadInTopRow(int coloumn) const;
  /// True when one of the counters 0 to row - 1 equals `row`.
  bool HasBeadInAllTopRow() const;
  /// True when exactly row - 1 of the counters 0 to row - 1 equal row - 1.
  bool HasAllBeadInUnderTopRow() const;
  /// True when one of the counters 0 to row - 1 is row - 1 or more.
  bool HasBeadInAllUnderTopRow() const;

 private:
  platform::Settings& settings_;
  int row_;
};

}  // namespace Pomelo
