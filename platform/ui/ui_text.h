#pragma once

#include <cstdint>
#include <string>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace platform {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

/// A line (or lines, split at '\n') of text on a canvas, placed in its
/// RectTransform's rectangle by `alignment` and centred vertically.
class UIText : public Component {
 public:
  std::string text;
  /// Glyph size in reference pixels; the canvas scale and Transform scales apply.
  float fontSize = 48;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  /// A rim of `outlineColor`, `outlineWidth` reference pixels wide, around each glyph.
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 3;
};

}  // namespace platform
