#pragma once

#include <string_view>
#include <vector>

#include "content/art/paint_math.h"
#include "content/sprite_atlas.h"
#include "platform/render/image.h"

namespace content::art {

/// A sprite's name and the size it will be painted at.
struct NamedSize {
  std::string_view name;
  PixelSize size;
};

/// A painted sprite and the name it goes by in the atlas.
struct NamedImage {
  std::string_view name;
  platform::Image image;
};

/// Lays the sprites out in an atlas `width` pixels wide, each with `padding` clear pixels around
/// it: shelf packing, tallest first, sprites of one height in the order given.
SpriteAtlasLayout PackShelves(const std::vector<NamedSize>& sprites, int width, int padding);

/// Copies each painted sprite to its region of `layout`, in a picture of the layout's size whose
/// other pixels are clear. Aborts naming the sprite when one is not the size it was laid out at.
platform::Image Compose(const SpriteAtlasLayout& layout, const std::vector<NamedImage>& sprites);

}  // namespace content::art
