#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/base/cell_records.h"
#include "game/base/color_type.h"
#include "game/base/level.h"
#include "platform/core/random.h"
#include "platform/storage/settings.h"

namespace Pomelo {

// The board's two rule sets as plain functions, so the board controller delegates to them and
// tests run them without a scene: which colour a new bead gets, and which beads stand in a
// straight line with a bead by their cell records (never by where they are on screen).

// ---- Colour choice ----------------------------------------------------------------------

/// Stored key of the first tutorial's flag: 0 or missing until its tap was accepted.
inline constexpr std::string_view kFirstTutorialKey = "FirstTutorial";
/// Stored key of the second tutorial's flag: 0 or missing until its tap was accepted.
inline constexpr std::string_view kSecondTutorialKey = "SecondTutorial";

// Which scripted colour the first level still hands out.
enum class TutorialStep {
  None,    // not the first level, or both tutorials done: colours come from the level
  First,   // the first level before its first tutorial tap: ORANGE
  Second,  // the first level between the two tutorial taps: BLUE
};

/// The step the stored flags give: First while "FirstTutorial" reads 0, then Second while
/// "SecondTutorial" reads 0; None when `isFirstLevel` is false.
TutorialStep GetTutorialStep(bool isFirstLevel, const platform::Settings& settings);

/// The colour a roll in [0, 100) picks by the level's chances. Rolls past the six first
/// colours' sum go to YELLOW up to and including the seven's sum, and to RED beyond it.
ColorType RollColor(const LevelData& levelData, int roll);

/// A new bead's colour: draws one roll (always), then lets the tutorial step override it.
ColorType GetColorValue(const LevelData& levelData, TutorialStep tutorialStep,
                        platform::Random& random);

/// The most frequent of RED..YELLOW among `beadColors`, the higher value on a tie; none when
/// the list is empty.
std::optional<ColorType> MostCommonColor(std::span<const ColorType> beadColors);

/// A preview colour: with a roll at most `mostCommonColorPercent` the board's most common
/// colour (`beadColors`, one entry a bead), else GetColorValue. During the first tutorial it
/// returns ORANGE once, moving `tutorialIndex` from 0 to 1, and BLUE after that.
ColorType GetBlockColorValue(const LevelData& levelData, TutorialStep tutorialStep,
                             int& tutorialIndex, std::span<const ColorType> beadColors,
                             platform::Random& random);

/// The colours of a row that rises into the board, bead by bead, left to right. A bead
/// whose colour repeats the one before it raises a repeat count (1 at the start, never reset
/// by a change of colour); at a count of 3 the bead is rolled again until its colour differs,
/// and the count falls to 0. So the third repeat in a row forces a change, and a run of three
/// can still follow a forced change.
class RowColorRun {
 public:
  /// A limit on the rolls of one bead that come back with the previous bead's colour.
  static constexpr int kMaxSameRolls = 100;

  /// `chances` in ColorType order (ColorPercents): which colours the level can produce.
  explicit RowColorRun(const std::array<std::int32_t, kBeadColorCount>& chances)
      : chances_(chances) {}

  /// The next bead's colour. `roll` is the level's colour choice, called once, and again
  /// for every forced re-roll. After kMaxSameRolls rolls of the previous bead's colour the
  /// first colour in ColorType order with a chance above 0 that differs is taken, so a
  /// level that (nearly) always rolls one colour still gets its row; when there is no such
  /// colour the roll stays.
  template <typename Roll>
  ColorType Next(Roll&& roll) {
    ColorType color = roll();
    if (previous_ && *previous_ == color) ++colorIndex_;
    for (int same = 1; colorIndex_ == 3; ++same) {
      if (*previous_ != color) {
        colorIndex_ = 0;
        break;
      }
      if (same >= kMaxSameRolls) {
        color = FirstOtherColor(*previous_).value_or(color);
        colorIndex_ = 0;
        break;
      }
      color = roll();
    }
    previous_ = color;
    return color;
  }
  /// The repeat count as it stands after the last bead.
  int colorIndex() const { return colorIndex_; }

 private:
  std::optional<ColorType> FirstOtherColor(ColorType than) const;

  std::array<std::int32_t, kBeadColorCount> chances_;
  std::optional<ColorType> previous_;
  int colorIndex_ = 1;
};

// ---- Line-match search ------------------------------------------------------------------

/// -1, 0 or 1 as a's column is less than, equal to or greater than b's.
int SortByColoumnIndex(const ChipColor& a, const ChipColor& b);
/// -1, 0 or 1 as a's row is less than, equal to or greater than b's.
int SortByRowIndex(const ChipColor& a, const ChipColor& b);

/// Positions in `records` of the beads that make a straight line of three or more with
/// `bead`: its horizontal run (rightward then leftward, nearest first) when that holds two
/// beads or more, then its vertical run (downward then upward) likewise. Beads booked into
/// `bead`'s own cell are never part of it. Empty when there is no line.
std::vector<std::size_t> FindDetonableRecords(std::span<const ChipColor> records,
                                              const ChipColor& bead);

/// Positions in `records` of the beads in the row or the column of any of `jokers`, in
/// jokers-then-records order, the first bead of each cell only.
std::vector<std::size_t> FindJokerDetonableRecords(std::span<const ChipColor> records,
                                                   std::span<const ChipColor> jokers);

namespace detail {
template <typename Bead, typename RecordOf>
std::vector<ChipColor> RecordsOf(const std::vector<Bead>& beads, RecordOf& recordOf) {
  std::vector<ChipColor> records;
  records.reserve(beads.size());
  for (const Bead& bead : beads) records.push_back(recordOf(bead));
  return records;
}
}  // namespace detail

/// The beads of `colorHandlers` in a straight line with `colorHandler` (see
/// FindDetonableRecords), followed by `colorHandler` itself; empty when there is no line.
/// `recordOf(bead)` gives a bead's ChipColor. The bead need not be in the list.
template <typename Bead, typename RecordOf>
std::vector<Bead> GetDetonableColorHandlers(const std::vector<Bead>& colorHandlers,
                                            const Bead& colorHandler, RecordOf recordOf) {
  const std::vector<ChipColor> records = detail::RecordsOf(colorHandlers, recordOf);
  std::vector<Bead> result;
  for (std::size_t i : FindDetonableRecords(records, recordOf(colorHandler))) {
    result.push_back(colorHandlers[i]);
  }
  if (!result.empty()) result.push_back(colorHandler);
  return result;
}

/// True when `colorHandler` would stand in a straight line of three or more.
template <typename Bead, typename RecordOf>
bool HasDetonableColorHandlers(const std::vector<Bead>& colorHandlers, const Bead& colorHandler,
                               RecordOf recordOf) {
  return GetDetonableColorHandlers(colorHandlers, colorHandler, recordOf).size() > 2;
}

/// The beads of `colorHandlers` sharing a row or a column with one of `jokerColorHandlers`,
/// one per cell (see FindJokerDetonableRecords); colours play no part.
template <typename Bead, typename RecordOf>
std::vector<Bead> GetJokerDetonableColorHandlers(const std::vector<Bead>& colorHandlers,
                                                 const std::vector<Bead>& jokerColorHandlers,
                                                 RecordOf recordOf) {
  const std::vector<ChipColor> records = detail::RecordsOf(colorHandlers, recordOf);
  const std::vector<ChipColor> jokers = detail::RecordsOf(jokerColorHandlers, recordOf);
  std::vector<Bead> result;
  for (std::size_t i : FindJokerDetonableRecords(records, jokers)) {
    result.push_back(colorHandlers[i]);
  }
  return result;
}

}  // namespace Pomelo
