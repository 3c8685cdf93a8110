#pragma once

#include "content/art/shapes.h"
#include "platform/render/image.h"

namespace content::art {

/// The outer corners of the board, where a tile gets a rounder corner.
enum class BoardCorner { TopLeft, TopRight, BottomLeft, BottomRight };

/// The corner radii of a cell tile.
CornerRadii TileRadii();
/// The corner radii of the tile at one of the board's outer corners.
CornerRadii CornerTileRadii(BoardCorner corner);

/// A bevelled cell tile, 128x128, near-white so a tint gives its colour.
platform::Image PaintTile(CornerRadii radii);
/// A black soft shadow strip, 128x32 (32x128 when vertical), uniform along its length; darkest at
/// its far end (bottom or right) when `dark_at_far_end`, else at its near end.
platform::Image PaintShadowStrip(bool vertical, bool dark_at_far_end);
/// The shadow laid over a cell to recess it, 128x128: darkest along the top edge.
platform::Image PaintInnerShadow();
/// The plinth under the bottom row, 128x48, with a soft shadow below it.
platform::Image PaintLowTile();
/// The red wash of the top row's warning, 128x40: hangs from the top rim of a tile of these
/// corner radii, strongest at the rim and gone 40 px down.
platform::Image PaintRedGlow(CornerRadii radii);

}  // namespace content::art
