/*
 * Lays painted sprites out in one image and records where each went. A first pass only assigns
 * rectangles, because the image's height is known only after the last shelf; a second then copies
 * the pixels in. The name links the two passes, so names must be distinct.
 */
#include "content/art/atlas_packer.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace content::art {

SpriteAtlasImage PackShelves(const std::vector<NamedImage>& sprites, int width, int padding) {
  // Shelf packing, tallest first: plenty tight for a few dozen sprites and
  // deterministic, so the atlas is the same on every device.
  std::vector<std::size_t> order(sprites.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sprites[a].image.height > sprites[b].image.height;
  });

  SpriteAtlasImage atlas;
  int x = padding, y = padding, shelf_height = 0;
  for (std::size_t i : order) {
    const platform::Image& image = sprites[i].image;
    // With width 100, padding 2 and sprites 40 wide, x goes 2, 44, 86; 86 + 40 + 2 = 128 exceeds
    // 100, so the third sprite opens a new shelf.
    if (x + image.width + padding > width) {
      x = padding;
      y += shelf_height + padding;
      shelf_height = 0;
    }
    atlas.regions[std::string(sprites[i].name)] = {x, y, image.width, image.height};
    x += image.width + padding;
    shelf_height = std::max(shelf_height, image.height);
  }
  atlas.image = platform::MakeImage(width, y + shelf_height + padding);
  for (const NamedImage& sprite : sprites) {
    const platform::RectInt& r = atlas.regions[std::string(sprite.name)];
    platform::CopySubImage(sprite.image, {0, 0, r.width, r.height}, atlas.image, r.x, r.y);
  }
  return atlas;
}

}  // namespace content::art
