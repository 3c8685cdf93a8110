#pragma once

#include "content/sprite_atlas.h"
#include "platform/core/color.h"
#include "platform/render/image.h"

namespace dist {

/// The game's icon, `size` x `size` on a clear ground: three of the atlas's beads (red and blue
/// side by side, yellow resting on them) filling the square. The beads are resampled from their
/// 128 px sprites, but their round edge is drawn afresh at the icon's size, so a 512 px icon is as
/// crisp as a 16 px one.
platform::Image PaintAppIcon(const content::SpriteAtlasImage& atlas, int size);

/// A maskable icon's fill: its shape may keep only the circle of 0.8 of the side, and the beads'
/// group reaches 0.55 of its square from the centre, so 0.68 of the side holds it inside.
inline constexpr float kMaskableFill = 0.68f;

/// The same beads on an opaque `ground`, filling only the central `fill` of the square: for the
/// home screens that cut an icon to their own shape (a circle takes all but the central 0.8) or
/// show black through a clear one.
platform::Image PaintAppIconOnGround(const content::SpriteAtlasImage& atlas, int size,
                                     platform::Color ground, float fill);

}  // namespace dist
