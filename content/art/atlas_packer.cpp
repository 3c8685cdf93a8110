/*
 * Gives each sprite a place in a fixed-width atlas from its name and size alone, then copies the
 * painted pixels there. PackShelves runs first, and Compose looks up each region of its layout by
 * sprite name, so both calls need the same names and sizes.
 */
#include "content/art/atlas_packer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace content::art {

SpriteAtlasLayout PackShelves(const std::vector<NamedSize>& sprites, int width, int padding) {
  // Shelf packing, tallest first: plenty tight for a few dozen sprites and
  // deterministic, so the atlas is the same on every device.
  std::vector<std::size_t> order(sprites.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, since an unstable sort may order equal heights differently under another standard
  // library.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sprites[a].size.height > sprites[b].size.height;
  });

  SpriteAtlasLayout layout;
  int x = padding, y = padding, shelf_height = 0;
  for (std::size_t i : order) {
    const PixelSize& size = sprites[i].size;
    // Padding is kept on the right too: at width 100 and padding 2, two sprites 47 wide start at 2
    // and 51 and just fit, and a third opens a new shelf.
    if (x + size.width + padding > width) {
      x = padding;
      y += shelf_height + padding;
      shelf_height = 0;
    }
    layout.regions[std::string(sprites[i].name)] = {x, y, size.width, size.height};
    x += size.width + padding;
    shelf_height = std::max(shelf_height, size.height);
  }
  layout.width = width;
  // The last shelf is still open here, so its height is added; with no sprites the height is twice
  // the padding.
  layout.height = y + shelf_height + padding;
  return layout;
}

platform::Image Compose(const SpriteAtlasLayout& layout, const std::vector<NamedImage>& sprites) {
  platform::Image atlas = platform::MakeImage(layout.width, layout.height);
  for (const NamedImage& sprite : sprites) {
    const platform::RectInt& r = Region(layout, sprite.name);
    if (sprite.image.width != r.width || sprite.image.height != r.height) {
      std::fprintf(stderr,
                   "content::art::Compose: the sprite \"%.*s\" was painted %dx%d but laid out at "
                   "%dx%d\n",
                   static_cast<int>(sprite.name.size()), sprite.name.data(), sprite.image.width,
                   sprite.image.height, r.width, r.height);
      std::abort();
    }
    platform::CopySubImage(sprite.image, {0, 0, r.width, r.height}, atlas, r.x, r.y);
  }
  return atlas;
}

}  // namespace content::art
