#pragma once

#include <string_view>
#include <vector>

#include "game/base/color_type.h"
#include "game/base/theme.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace Pomelo {

/// Appended to a bead sprite's name: the same bead with its colour's symbol on top.
inline constexpr std::string_view kSymbolSpriteSuffix = "_symbol";

/// The scene's colour theme: one preset per ColorType, and the tile stripes.
class ThemeContainer : public platform::Component {
 public:
  std::vector<ThemePreset> themePresets;  // indexed by ColorType value
  platform::Color tileLightColor;
  platform::Color tileDarkColor;
  platform::Gradient jokerGradient;
  /// Where the presets' sprite names are cut from; must outlive the scene.
  const platform::SpriteSheet* sprites = nullptr;
  /// Atlas pixels per world unit of the bead pictures.
  float beadPixelsPerUnit = 100;
  /// Beads show the picture with their colour's symbol on it (the preset's sprite name with
  /// kSymbolSpriteSuffix), where the sheet has one.
  bool beadSymbols = false;

  /// Takes the presets and colours of a loaded theme.
  void SetTheme(const ThemeData& theme);
  /// The preset of a colour; the first one for a value the theme lacks.
  const ThemePreset& Preset(int colorType) const;
  /// The bead picture of a colour, with its symbol while beadSymbols is on (empty when the theme
  /// or sheet lacks it).
  platform::Sprite BeadSprite(int colorType) const;
};

}  // namespace Pomelo
