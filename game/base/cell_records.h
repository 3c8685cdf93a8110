#pragma once

#include <cstdint>

#include "game/base/color_type.h"

namespace Pomelo {

// The cell a bead is booked into and its colour. Written when the bead is made and never
// moved with the bead afterwards: falls are physical, so the record can lag the picture.
struct ChipColor {
  /// A record for the bead in cell (rowIndex, coloumnIndex) with colour colorType.
  constexpr ChipColor(std::int32_t row, std::int32_t coloumn, ColorType color)
      : rowIndex(row), coloumnIndex(coloumn), colorType(color) {}

  std::int32_t rowIndex;  // 0 at the top; the level's row while a rising row is below it
  std::int32_t coloumnIndex;
  ColorType colorType;
};

// The cell of a tile: rows 0 to row - 1 on the board, row for the low tiles beneath it.
struct BaseColor {
  /// A record for the tile of cell (rowIndex, coloumnIndex).
  constexpr BaseColor(std::int32_t row, std::int32_t coloumn)
      : rowIndex(row), coloumnIndex(coloumn) {}

  std::int32_t rowIndex;
  std::int32_t coloumnIndex;
};

// The column of an arrow above the board; its row is always -1.
struct ArrowColor {
  /// A record for the arrow at (rowIndex, coloumnIndex).
  constexpr ArrowColor(std::int32_t row, std::int32_t coloumn)
      : rowIndex(row), coloumnIndex(coloumn) {}

  std::int32_t rowIndex;
  std::int32_t coloumnIndex;
};

}  // namespace Pomelo
