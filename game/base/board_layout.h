#pragma once

#include <array>
#include <optional>

#include "platform/core/screen.h"
#include "platform/core/vec.h"

namespace Pomelo {

// Where the board's pieces go and how large the board is drawn, as plain numbers, so the board
// controller only places objects and tests check the layout without a scene. The layout is
// worked out in layout pixels and turned into scene units at the end, with y flipped so that
// row 0 is at the top.

/// A cell's size, and the gap between neighbouring cells, in layout pixels.
inline constexpr int kCellPixels = 80;
inline constexpr int kCellGapPixels = 80;
/// Scene units per layout pixel.
inline constexpr float kUnitsPerPixel = 0.01f;

/// Added to both board sides before the board is fitted to the screen: a margin round it.
inline constexpr int kFitMarginPixels = 50;
/// The board is fitted into this many layout pixels of height...
inline constexpr float kFitHeightPixels = 800.0f;
/// ...and into this many layout pixels of width per unit of screen aspect (width / height).
inline constexpr float kFitWidthPixelsPerAspect = 1024.0f;

/// Local scale of cell tiles, low tiles and arrows: their pictures fill the cell pitch.
inline constexpr float kTileScale = 1.25f;
/// Arrows stand this many units above the pitch above the top row, clear of its tiles.
inline constexpr float kArrowLift = 0.2f;

/// A phone's width over its height. A taller screen is laid out as this one, as wide: the
/// camera shows more of the world above, so the board keeps its size and its height over the
/// screen's bottom, where a thumb reaches, and the room a tall phone adds opens over the board.
inline constexpr float kPhoneAspect = 9.0f / 16.0f;

/// The smallest container scale that the bead's box and its probes are made
/// for (game/beads/bead_geometry.h). Below it the wrong beads would touch, so
/// a board too wide for it keeps this scale and the camera shows the world
/// smaller instead.
inline constexpr float kMinContainerScale = 0.40f;

/// How the board is scaled to the screen: the two fits, the cap and the result.
struct BoardFit {
  int widthPixels = 0;  // layout pixels the screen's aspect allows across (rounded, ties even)
  float widthFit = 0;   // widthPixels / padded grid width
  float heightFit = 0;  // kFitHeightPixels / padded grid height
  float cap = 0;        // largest scale this row and column count may have
  float scale = 0;      // the smaller fit, clamped to [kMinContainerScale, cap]
  /// How many times more of the world the camera must show for the board to
  /// fit: 1, or the floor over the smaller fit when the floor held the scale up.
  float viewZoom = 1;
  /// How many times more of the world's height the camera shows, its top edge kept: 1, or
  /// kPhoneAspect over the aspect of a screen taller than a phone's.
  float viewHeight = 1;
};

/// On a screen wider than tall, the HUD's canvas is fitted by the screen's height, and its goals
/// take this share of the height from the top (their panel ends 370 of the canvas's 1920 units
/// down; a little more keeps the arrows clear of it).
inline constexpr float kLandscapeGoalsShare = 0.21f;
/// Room kept round the board (arrows to low tiles) when the camera frames it, in units.
inline constexpr float kFrameMargin = 0.25f;

/// Where the camera looks and how much of the world's height it shows (half of it).
struct CameraFrame {
  float centreY = 0;
  float orthographicSize = 0;
};

/// The board of a `row` x `coloumn` level on a screen.
struct BoardLayout {
  int row = 0;
  int coloumn = 0;
  /// Board size in layout pixels: the cells and a gap on every side of each.
  int gridWidth = 0;
  int gridHeight = 0;
  /// Distance between neighbouring cells' centres, in units.
  float pitch = 0;
  BoardFit fit;

  /// The board size the fit works with: the grid and its margin.
  int paddedGridWidth() const { return gridWidth + kFitMarginPixels; }
  int paddedGridHeight() const { return gridHeight + kFitMarginPixels; }

  /// Local position of cell (r, c) under its container; the board is centred on it.
  platform::Vector3 CellPosition(int r, int c) const;
  /// Local position of the low tile of column c, one pitch below the bottom row.
  platform::Vector3 LowTilePosition(int c) const;
  /// Local position of the arrow of column c, one pitch and kArrowLift above the top row.
  platform::Vector3 ArrowPosition(int c) const;
};

/// The layout of a `row` x `coloumn` board on a screen of that size in pixels.
BoardLayout LayOutBoard(int row, int coloumn, const platform::Screen& screen);

/// On a landscape screen, the camera that shows the board, its root at `rootY` in the world, as
/// large as the height under the goals allows: nothing when the screen is not wider than tall,
/// or when `current` already shows it as large.
std::optional<CameraFrame> FrameLandscapeBoard(const BoardLayout& layout, float rootY,
                                               const platform::Screen& screen,
                                               const CameraFrame& current);

/// The largest container scale a board of `row` rows may have, by the difference k between its
/// rows and columns (k >= 0).
float ScaleCap(int row, int k);

// ---- Tile pictures ----------------------------------------------------------------------

/// What a cell tile shows besides its stripe colour: an index into the corner pictures and
/// into the edge shadows; none keeps the template's picture, or shows no shadow.
struct TileLook {
  std::optional<int> corner;
  std::optional<int> shadow;
};

/// The tile look of cell (r, c) on a `row` x `coloumn` board.
TileLook TileLookAt(int r, int c, int row, int coloumn);

}  // namespace Pomelo
