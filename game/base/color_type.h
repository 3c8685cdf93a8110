#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Pomelo {

// A bead's colour. The value doubles as the index into the theme's presets and into the
// seven-entry colour tally, so the numbers are fixed.
enum class ColorType : std::int32_t {
  RED = 0,
  GREEN = 1,
  BLUE = 2,
  ORANGE = 3,
  PURPLE = 4,
  PINK = 5,
  YELLOW = 6,
  // Never given to a bead: a goal of this colour counts exploded beads of every colour.
  COLORFUL = 7,
};

/// The seven colours a bead can have: RED to YELLOW.
inline constexpr int kBeadColorCount = 7;
/// Every ColorType value, COLORFUL included.
inline constexpr int kColorTypeCount = 8;

/// The colour's number, 0 for RED to 7 for COLORFUL.
constexpr int ToInt(ColorType color) { return static_cast<int>(color); }
/// The name in capitals ("RED"); "" for a value outside 0..7.
std::string_view ColorTypeName(ColorType color);
/// The board trace's letter for the colour: R G B O P K Y, C for COLORFUL; '?' outside 0..7.
char ColorTypeLetter(ColorType color);
/// The colour of that exact name ("RED"); none for any other text.
std::optional<ColorType> ColorTypeFromName(std::string_view name);
/// The colour of value 0..7; none outside that range.
std::optional<ColorType> ColorTypeFromValue(std::int64_t value);

}  // namespace Pomelo
