#include "game/base/board_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/base/tutorial_script.h"

namespace Pomelo {

TutorialStep GetTutorialStep(bool isFirstLevel, const platform::Settings& settings) {
  if (!isFirstLevel) return TutorialStep::None;
  if (settings.GetInt(std::string(kFirstTutorialKey)) == 0) return TutorialStep::First;
  if (settings.GetInt(std::string(kSecondTutorialKey)) == 0) return TutorialStep::Second;
  return TutorialStep::None;
}

ColorType RollColor(const LevelData& levelData, int roll) {
  const auto percents = ColorPercents(levelData);
  int sum = 0;
  for (int color = ToInt(ColorType::RED); color < ToInt(ColorType::YELLOW); ++color) {
    sum += percents[color];
    if (roll < sum) return static_cast<ColorType>(color);
  }
  // YELLOW takes the sum itself too, so a level whose chances fall short of 100 hands one
  // extra roll to YELLOW and the rest to RED; a full 100 never reaches either fallback.
  const int total = sum + percents[ToInt(ColorType::YELLOW)];
  return roll > total ? ColorType::RED : ColorType::YELLOW;
}

ColorType GetColorValue(const LevelData& levelData, TutorialStep tutorialStep,
                        platform::Random& random) {
  // Draw first, whatever the tutorial says, so a seed gives the same sequence of rolls in
  // and out of the tutorial.
  const ColorType rolled = RollColor(levelData, random.Range(0, 100));
  switch (tutorialStep) {
    case TutorialStep::First:
      return tutorial_script::kFirst.color;
    case TutorialStep::Second:
      return tutorial_script::kSecond.color;
    case TutorialStep::None:
      break;
  }
  return rolled;
}

std::optional<ColorType> MostCommonColor(std::span<const ColorType> beadColors) {
  if (beadColors.empty()) return std::nullopt;
  std::array<int, kBeadColorCount> counts{};
  for (ColorType color : beadColors) {
    if (ToInt(color) >= 0 && ToInt(color) < kBeadColorCount) ++counts[ToInt(color)];
  }
  int best = 0;
  for (int color = 1; color < kBeadColorCount; ++color) {
    if (counts[color] >= counts[best]) best = color;
  }
  return static_cast<ColorType>(best);
}

ColorType GetBlockColorValue(const LevelData& levelData, TutorialStep tutorialStep,
                             int& tutorialIndex, std::span<const ColorType> beadColors,
                             platform::Random& random) {
  const int roll = random.Range(0, 100);
  const std::optional<ColorType> mostCommon = MostCommonColor(beadColors);
  const ColorType value = roll <= levelData.mostCommonColorPercent && mostCommon
                              ? *mostCommon
                              : GetColorValue(levelData, tutorialStep, random);
  if (tutorialStep != TutorialStep::First) return value;
  // The first tutorial's board is laid out for an ORANGE bead and then a BLUE one.
  if (tutorialIndex == 0) {
    tutorialIndex = 1;
    return tutorial_script::kFirst.color;
  }
  return tutorial_script::kSecond.color;
}

std::optional<ColorType> RowColorRun::FirstOtherColor(ColorType than) const {
  for (int k = 0; k < kBeadColorCount; ++k) {
    if (chances_[static_cast<std::size_t>(k)] > 0 && k != ToInt(than)) {
      return static_cast<ColorType>(k);
    }
  }
  return std::nullopt;
}

int SortByColoumnIndex(const ChipColor& a, const ChipColor& b) {
  return (a.coloumnIndex > b.coloumnIndex) - (a.coloumnIndex < b.coloumnIndex);
}

int SortByRowIndex(const ChipColor& a, const ChipColor& b) {
  return (a.rowIndex > b.rowIndex) - (a.rowIndex < b.rowIndex);
}

namespace {

// One direction's candidates, nearest first, walked while they keep to consecutive cells.
// A bead out of step (a gap, or a second bead booked into the same cell) ends the run.
template <typename Coordinate>
void AppendRun(std::span<const ChipColor> records, const std::vector<std::size_t>& nearestFirst,
               int start, int step, Coordinate coordinate, std::vector<std::size_t>& run) {
  int expected = start + step;
  for (std::size_t i : nearestFirst) {
    if (coordinate(records[i]) != expected) return;
    run.push_back(i);
    expected += step;
  }
}

// Appends `run` to `result` when it holds two beads or more, and empties it.
void KeepLine(std::vector<std::size_t>& run, std::vector<std::size_t>& result) {
  if (run.size() >= 2) result.insert(result.end(), run.begin(), run.end());
  run.clear();
}

}  // namespace

std::vector<std::size_t> FindDetonableRecords(std::span<const ChipColor> records,
                                              const ChipColor& bead) {
  std::vector<std::size_t> right, left, below, above;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ChipColor& other = records[i];
    if (other.colorType != bead.colorType) continue;
    const bool sameRow = other.rowIndex == bead.rowIndex;
    const bool sameColoumn = other.coloumnIndex == bead.coloumnIndex;
    if (sameRow && sameColoumn) continue;
    if (sameRow) (other.coloumnIndex > bead.coloumnIndex ? right : left).push_back(i);
    if (sameColoumn) (other.rowIndex > bead.rowIndex ? below : above).push_back(i);
  }
  const auto byColoumn = [&](std::size_t a, std::size_t b) {
    return SortByColoumnIndex(records[a], records[b]) < 0;
  };
  const auto byRow = [&](std::size_t a, std::size_t b) {
    return SortByRowIndex(records[a], records[b]) < 0;
  };
  // Sorted ascending, so the far side (left, above) is walked from the back.
  std::stable_sort(right.begin(), right.end(), byColoumn);
  std::stable_sort(left.begin(), left.end(), byColoumn);
  std::reverse(left.begin(), left.end());
  std::stable_sort(below.begin(), below.end(), byRow);
  std::stable_sort(above.begin(), above.end(), byRow);
  std::reverse(above.begin(), above.end());

  const auto coloumnOf = [](const ChipColor& r) { return r.coloumnIndex; };
  const auto rowOf = [](const ChipColor& r) { return r.rowIndex; };
  std::vector<std::size_t> result, run;
  AppendRun(records, right, bead.coloumnIndex, +1, coloumnOf, run);
  AppendRun(records, left, bead.coloumnIndex, -1, coloumnOf, run);
  KeepLine(run, result);
  AppendRun(records, below, bead.rowIndex, +1, rowOf, run);
  AppendRun(records, above, bead.rowIndex, -1, rowOf, run);
  KeepLine(run, result);
  return result;
}

std::vector<std::size_t> FindJokerDetonableRecords(std::span<const ChipColor> records,
                                                   std::span<const ChipColor> jokers) {
  std::vector<std::size_t> result;
  const auto cellTaken = [&](const ChipColor& cell) {
    return std::any_of(result.begin(), result.end(), [&](std::size_t i) {
      return records[i].rowIndex == cell.rowIndex && records[i].coloumnIndex == cell.coloumnIndex;
    });
  };
  for (const ChipColor& joker : jokers) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ChipColor& other = records[i];
      const bool inLine =
          other.rowIndex == joker.rowIndex || other.coloumnIndex == joker.coloumnIndex;
      if (inLine && !cellTaken(other)) result.push_back(i);
    }
  }
  return result;
}

}  // namespace Pomelo
