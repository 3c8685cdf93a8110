#pragma once

#include <cstddef>

#include "content/art/paint_math.h"
#include "content/art/shapes.h"
#include "platform/render/image.h"

namespace content::art {

/// A cell tile's size, plain or at a board corner, and the inner shadow's.
inline constexpr PixelSize kTileSize{128, 128};
/// A shadow strip's size: 128x32, or 32x128 when vertical.
constexpr PixelSize ShadowStripSize(bool vertical) {
  return vertical ? PixelSize{32, 128} : PixelSize{128, 32};
}
inline constexpr PixelSize kLowTileSize{128, 48};
inline constexpr PixelSize kRedGlowSize{128, 40};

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
/// Where a piece of the board's drop shadow lies on the board's rim: the outer sides of its
/// cell that it reaches past.
struct RimSides {
  bool left = false, top = false, right = false, bottom = false;
};
/// The rectangle a shadow piece covers, in its cell tile's pixels (the cell is 0..128 both ways,
/// y down): the cell and, past each rim side, the shadow's reach (below the bottom row, the plinth
/// and the shadow under it).
struct ShadowFrame {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  PixelSize size() const { return {width(), height()}; }
};
ShadowFrame ShadowPieceFrame(RimSides sides);
/// The rim sides of the board's shadow piece `index`, in the order of kBoardShadows.
RimSides BoardShadowSides(std::size_t index);
/// One piece of the board's single soft drop shadow, cast a little downward: clear over the
/// board, fading out past it. The pieces of neighbouring rim cells meet without a seam, as the
/// shadow is uniform along each side.
platform::Image PaintBoardShadow(RimSides sides);
/// The plinth under the bottom row, 128x48: the slab in the top 34 rows, clear below, where the
/// board's drop shadow falls.
platform::Image PaintLowTile();
/// The red wash of the top row's warning, 128x40: hangs from the top rim of a tile of these
/// corner radii, strongest at the rim and gone 40 px down.
platform::Image PaintRedGlow(CornerRadii radii);

}  // namespace content::art
