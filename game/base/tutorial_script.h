#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "game/base/color_type.h"

// The first level's two scripted taps, in one place: the board they are laid out on, the beads
// that pulse, the column each tap must take and the tile the hand points at. The board,
// the input lock, the explosion check and the level loader all read it, so the script cannot
// come apart between them.
namespace Pomelo::tutorial_script {

/// The board the script is laid out for: its beads are exactly the last 12 cells.
inline constexpr int kRows = 7;
inline constexpr int kColoumns = 6;
inline constexpr int kInitialColorCount = 12;

/// The cells the script colours, from the first one on.
inline constexpr int kFirstCell = 30;
inline constexpr std::array<ColorType, 12> kColors = {
    ColorType::BLUE,   ColorType::BLUE,   ColorType::GREEN,  ColorType::ORANGE,
    ColorType::GREEN,  ColorType::GREEN,  ColorType::ORANGE, ColorType::BLUE,
    ColorType::ORANGE, ColorType::ORANGE, ColorType::ORANGE, ColorType::BLUE};
inline constexpr int kLastCell = kFirstCell + static_cast<int>(kColors.size()) - 1;

/// One tap of the script: the beads it bursts (they pulse until the tap), the bead colour the
/// preview hands out for it, the only column it accepts and the cell tile the hand points at.
template <std::size_t N>
struct Step {
  std::array<int, N> group;
  ColorType color;
  int coloumn;
  int handTile;
};

inline constexpr Step<4> kFirst{{33, 38, 39, 40}, ColorType::ORANGE, 3, 15};
inline constexpr Step<3> kSecond{{30, 31, 37}, ColorType::BLUE, 1, 13};

/// The script's colour of cell n; none outside kFirstCell..kLastCell.
constexpr std::optional<ColorType> ColorOfCell(int n) {
  if (n < kFirstCell || n > kLastCell) return std::nullopt;
  return kColors[static_cast<std::size_t>(n - kFirstCell)];
}

template <std::size_t N>
constexpr bool InGroup(const Step<N>& step, int n) {
  return std::find(step.group.begin(), step.group.end(), n) != step.group.end();
}

// The script only works on the board it was made for.
static_assert(kLastCell == kRows * kColoumns - 1 &&
                  kInitialColorCount == static_cast<int>(kColors.size()),
              "the scripted cells are the initial beads");
static_assert(kFirst.handTile % kColoumns == kFirst.coloumn &&
                  kSecond.handTile % kColoumns == kSecond.coloumn,
              "each hand points into the column its tap takes");
static_assert(std::all_of(kFirst.group.begin(), kFirst.group.end(),
                          [](int n) { return ColorOfCell(n) == kFirst.color; }) &&
                  std::all_of(kSecond.group.begin(), kSecond.group.end(),
                              [](int n) { return ColorOfCell(n) == kSecond.color; }),
              "each tap drops the colour of the group it bursts");

}  // namespace Pomelo::tutorial_script
