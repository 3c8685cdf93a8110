#include "game/ui/preview_colors.h"

#include <array>

#include "game/base/board_rules.h"

namespace Pomelo {

ColorType PreviewFallbackColor(const LevelData& levelData, ColorType entry0) {
  // Every roll the colour choice can see, so the fallback is a colour the
  // level could have dealt by itself.
  std::array<bool, kBeadColorCount> producible{};
  for (int roll = 0; roll < 100; ++roll) {
    producible[static_cast<std::size_t>(ToInt(RollColor(levelData, roll)))] = true;
  }
  for (int c = 0; c < kBeadColorCount; ++c) {
    if (c != ToInt(entry0) && producible[static_cast<std::size_t>(c)]) {
      return static_cast<ColorType>(c);
    }
  }
  // A one-colour level: the preview must still show two colours.
  return entry0 == ColorType::RED ? ColorType::GREEN : ColorType::RED;
}

}  // namespace Pomelo
