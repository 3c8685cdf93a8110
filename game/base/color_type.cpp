/*
 * Converts colours to names, letters and numbers and back. The name and letter lookups go through
 * ColorTypeFromValue, so a value outside 0..7 never indexes a table.
 */
#include "game/base/color_type.h"

#include <array>

namespace Pomelo {

namespace {
// Indexed by ColorType value, as is kLetters, so both must follow the enum's order.
constexpr std::array<std::string_view, kColorTypeCount> kNames = {
    "RED", "GREEN", "BLUE", "ORANGE", "PURPLE", "PINK", "YELLOW", "COLORFUL"};
constexpr std::string_view kLetters = "RGBOPKYC";
}  // namespace

char ColorTypeLetter(ColorType color) {
  const auto value = ColorTypeFromValue(ToInt(color));
  return value ? kLetters[static_cast<std::size_t>(ToInt(*value))] : '?';
}

std::string_view ColorTypeName(ColorType color) {
  const auto value = ColorTypeFromValue(ToInt(color));
  return value ? kNames[ToInt(*value)] : std::string_view{};
}

std::optional<ColorType> ColorTypeFromName(std::string_view name) {
  for (int i = 0; i < kColorTypeCount; ++i) {
    if (kNames[i] == name) return static_cast<ColorType>(i);
  }
  return std::nullopt;
}

std::optional<ColorType> ColorTypeFromValue(std::int64_t value) {
  // Checked at 64 bits before the narrowing cast: 4294967296 gives none instead of wrapping to
  // RED.
  if (value < 0 || value >= kColorTypeCount) return std::nullopt;
  return static_cast<ColorType>(value);
}

}  // namespace Pomelo
