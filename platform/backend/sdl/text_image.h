#pragma once

// Headless apps include this header too; only this folder sees SDL itself.
#include <optional>
#include <string>

#include "platform/backend/sdl/font_locator.h"
#include "platform/core/color.h"
#include "platform/render/image.h"

namespace platform {

/// How a word drawn into a picture looks: glyph size in pixels, fill, rim.
struct TextImageStyle {
  int pixelSize = 96;
  Color fill = Color::White();
  Color outline{0, 0, 0, 1};
  int outlinePx = 6;
  bool bold = true;
};

/// Draws `text` with the game's font into a new picture (straight RGBA), for
/// textures made at start-up; none with a message when the font cannot be had.
std::optional<Image> DrawTextImage(const FontFiles& fonts, const std::string& text,
                                   const TextImageStyle& style, std::string* error);

}  // namespace platform
