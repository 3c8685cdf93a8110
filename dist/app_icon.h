#pragma once

#include "content/sprite_atlas.h"
#include "platform/render/image.h"

namespace dist {

/// The game's icon, `size` x `size` on a clear ground: three of the atlas's beads (red and blue
/// side by side, yellow resting on them) filling the square. The beads are resampled from their
/// 128 px sprites, but their round edge is drawn afresh at the icon's size, so a 512 px icon is as
/// crisp as a 16 px one.
platform::Image PaintAppIcon(const content::SpriteAtlasImage& atlas, int size);

}  // namespace dist
