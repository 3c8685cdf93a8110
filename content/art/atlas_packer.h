#pragma once

#include <string_view>
#include <vector>

#include "content/sprite_atlas.h"
#include "platform/render/image.h"

namespace content::art {

/// A painted sprite and the name it goes by in the atlas.
struct NamedImage {
  std::string_view name;
  platform::Image image;
};

/// Packs the sprites into one image `width` pixels wide, each with `padding` clear pixels around
/// it: shelf packing, tallest first, sprites of one height in the order given.
SpriteAtlasImage PackShelves(const std::vector<NamedImage>& sprites, int width, int padding);

}  // namespace content::art
