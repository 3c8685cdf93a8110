#pragma once

#include <string>

#include "platform/storage/settings.h"

namespace Pomelo {

// The per-column bead counters kept in stored settings under "Coloumn0", "Coloumn1", ...
// They count beads into a column as soon as the game commits to them (a tap, a rising row),
// so they, not the beads' positions, decide whether a column or the board is full.
class ColoumnCounters {
 public:
  /// Counters in `settings` for a level of `row` rows and `coloumn` columns;
  /// `settings` must outlive this.
  ColoumnCounters(platform::Settings& settings, int row, int coloumn)
      : settings_(settings), row_(row), coloumn_(coloumn) {}

  /// The stored key of a column's counter: "Coloumn" + the column in decimal.
  static std::string Key(int coloumn);
  /// The counter of `coloumn`; 0 when it was never written.
  int Count(int coloumn) const;

  /// Writes 0 to every counter key that exists, whatever its column; creates no key.
  void ResetColoumnPlayerPrefs();
  /// Counts one more bead into `coloumn`.
  void AddColoumnPlayerPrefs(int coloumn);
  /// Counts one bead out of `coloumn`; the counter may go below 0.
  void RemoveColoumnPlayerPrefs(int coloumn);

  // The four board queries keep the rules' own names, which say "all" where they ask about
  // any one column: read the comment, not the name.

  /// Whether `coloumn` is full: its counter is `row` or more.
  bool HasBeadInTopRow(int coloumn) const;
  /// Whether some column of the level (any one, not all) is full: a counter of `row` or more.
  /// The loss check's "no room" and the row rise's refusal.
  bool HasBeadInAllTopRow() const;
  /// Whether every column of the level holds exactly `row` - 1: the board stands one below
  /// the top across its whole width.
  bool HasAllBeadInUnderTopRow() const;
  /// Whether some column of the level (any one, not all) holds `row` - 1 or more, full ones
  /// included. The red-line warning shows while this holds.
  bool HasBeadInAllUnderTopRow() const;

 private:
  platform::Settings& settings_;
  int row_;
  int coloumn_;
};

}  // namespace Pomelo
