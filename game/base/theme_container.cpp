/*
 * Keeps a copy of the loaded theme and resolves a colour value to its preset, then to a sprite cut
 * from the sheet.
 */
#include "game/base/theme_container.h"

#include <string>

#include "platform/scene/scene.h"

namespace Pomelo {

void ThemeContainer::SetTheme(const ThemeData& theme) {
  // Replacing the presets invalidates references that Preset returned earlier.
  themePresets = theme.themePresets;
  tileLightColor = theme.tileLightColor;
  tileDarkColor = theme.tileDarkColor;
  jokerGradient = theme.jokerGradient;
}

const ThemePreset& ThemeContainer::Preset(int colorType) const {
  // Static, so the returned reference outlives the call.
  static const ThemePreset kNone;
  if (themePresets.empty()) return kNone;
  if (colorType < 0 || colorType >= static_cast<int>(themePresets.size())) {
    return themePresets.front();
  }
  return themePresets[static_cast<std::size_t>(colorType)];
}

platform::Sprite ThemeContainer::BeadSprite(int colorType) const {
  if (!sprites) return {};
  const std::string& plain = Preset(colorType).beadSprite;
  if (beadSymbols) {
    const std::string marked = plain + std::string(kSymbolSpriteSuffix);
    // Without a marked picture in the sheet, control falls through to the plain one.
    if (sprites->Has(marked)) return sprites->Get(marked, beadPixelsPerUnit);
  }
  return sprites->Get(plain, beadPixelsPerUnit);
}

}  // namespace Pomelo
