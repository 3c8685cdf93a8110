#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/board/cell_records.h"
#include "game/board/color_type.h"
#include "game/board/level.h"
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
