#include "game/base/board_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Pomelo {

namespace {

// Caps by row count (5 or less, 6, 7, 8 or more), then by |row - coloumn| (0, 1, 2, 3 or more).
constexpr std::array<std::array<float, 4>, 4> kScaleCaps = {{
    {0.68f, 0.63f, 0.58f, 0.68f},
    {0.58f, 0.58f, 0.58f, 0.58f},
    {0.53f, 0.53f, 0.46f, 0.46f},
    {0.46f, 0.46f, 0.46f, 0.46f},
}};
// Boards of this many rows or fewer share the first row of caps.
constexpr int kSmallBoardRows = 5;

// Which end of its row or column a cell must lie at for a look to apply.
enum class End { Any, First, Last };

struct TileLookRule {
  End rowEnd;      // First: row 0, Last: the bottom row
  End coloumnEnd;  // First: column 0, Last: the rightmost column
  TileLook look;
};

// The first rule that matches wins: a corner before the edges it lies on. Every rim cell
// carries its piece of the board's one drop shadow, in the order of the shadow pictures: the
// top-left corner, the top edge, the top-right corner, the left edge, the right edge, the
// bottom-left corner, the bottom edge, the bottom-right corner.
constexpr std::array<TileLookRule, 9> kTileLooks = {{
    {End::First, End::First, {0, 0}},           // top-left corner
    {End::First, End::Last, {1, 2}},            // top-right corner
    {End::Last, End::First, {2, 5}},            // bottom-left corner
    {End::Last, End::Last, {3, 7}},             // bottom-right corner
    {End::Any, End::First, {std::nullopt, 3}},  // left edge
    {End::Any, End::Last, {std::nullopt, 4}},   // right edge
    {End::First, End::Any, {std::nullopt, 1}},  // top edge
    {End::Last, End::Any, {std::nullopt, 6}},   // bottom edge
    {End::Any, End::Any, {}},                   // every other cell
}};

bool Matches(End end, int index, int count) {
  switch (end) {
    case End::First:
      return index == 0;
    case End::Last:
      return index == count - 1;
    case End::Any:
      break;
  }
  return true;
}

// The centre of the row beyond the top or bottom row, in layout pixels from the board's
// centre (negative: above it, before the y flip).
float EdgeRowPixels(int gridHeight) {
  return 0.0f - static_cast<float>(kCellPixels) / 2 - static_cast<float>(gridHeight) / 2;
}

}  // namespace

BoardLayout LayOutBoard(int row, int coloumn, const platform::Screen& screen) {
  BoardLayout layout;
  layout.row = row;
  layout.coloumn = coloumn;
  const float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float aspect = std::max(screenAspect, kPhoneAspect);
  layout.gridWidth = coloumn * kCellPixels + (coloumn + 1) * kCellGapPixels;
  layout.gridHeight = row * kCellPixels + (row + 1) * kCellGapPixels;
  layout.pitch = static_cast<float>(kCellPixels + kCellGapPixels) * kUnitsPerPixel;

  BoardFit& fit = layout.fit;
  // Round half to even, as the layout was tuned with.
  fit.widthPixels = static_cast<int>(std::nearbyint(aspect * kFitWidthPixelsPerAspect));
  fit.widthFit = static_cast<float>(fit.widthPixels) / static_cast<float>(layout.paddedGridWidth());
  fit.heightFit = kFitHeightPixels / static_cast<float>(layout.paddedGridHeight());
  fit.cap = ScaleCap(row, std::abs(row - coloumn));
  const float fitted = std::clamp(std::min(fit.widthFit, fit.heightFit), 0.0f, fit.cap);
  fit.scale = std::max(fitted, std::min(kMinContainerScale, fit.cap));
  fit.viewZoom = fitted > 0 && fitted < fit.scale ? fit.scale / fitted : 1.0f;
  fit.viewHeight = aspect / screenAspect;
  return layout;
}

platform::Vector3 BoardLayout::CellPosition(int r, int c) const {
  const float px = static_cast<float>((kCellPixels + kCellGapPixels) * (c + 1)) -
                   static_cast<float>(kCellPixels) / 2 - static_cast<float>(gridWidth) / 2;
  const float py = static_cast<float>((kCellPixels + kCellGapPixels) * (r + 1)) -
                   static_cast<float>(kCellPixels) / 2 - static_cast<float>(gridHeight) / 2;
  return {kUnitsPerPixel * px, -kUnitsPerPixel * py, 0};
}

platform::Vector3 BoardLayout::LowTilePosition(int c) const {
  return {CellPosition(row - 1, c).x, EdgeRowPixels(gridHeight) * kUnitsPerPixel, 0};
}

platform::Vector3 BoardLayout::ArrowPosition(int c) const {
  return {CellPosition(0, c).x, EdgeRowPixels(gridHeight) * -kUnitsPerPixel + kArrowLift, 0};
}

std::optional<CameraFrame> FrameLandscapeBoard(const BoardLayout& layout, float rootY,
                                               const platform::Screen& screen,
                                               const CameraFrame& current) {
  if (screen.width <= screen.height || screen.height <= 0) return std::nullopt;
  // The board's reach under its root, before its scale: the arrows' tips above the top row, the
  // low tiles' feet below the bottom row (their pictures are 1.25 cells tall and half a cell).
  const float s = layout.fit.scale;
  const float top = layout.ArrowPosition(0).y + 0.5f * layout.pitch * 0.5f * kTileScale;
  const float bottom = layout.LowTilePosition(0).y - 0.3f;
  const float high = rootY + s * top + kFrameMargin;
  const float low = rootY + s * bottom - kFrameMargin;
  CameraFrame frame;
  frame.orthographicSize = (high - low) / (2 * (1 - kLandscapeGoalsShare));
  frame.centreY = low + frame.orthographicSize;
  if (frame.orthographicSize >= current.orthographicSize) return std::nullopt;
  return frame;
}

float ScaleCap(int row, int k) {
  const int rowBand = std::clamp(row, kSmallBoardRows, kSmallBoardRows + 3) - kSmallBoardRows;
  return kScaleCaps[static_cast<std::size_t>(rowBand)]
                   [static_cast<std::size_t>(std::clamp(k, 0, 3))];
}

TileLook TileLookAt(int r, int c, int row, int coloumn) {
  for (const TileLookRule& rule : kTileLooks) {
    if (Matches(rule.rowEnd, r, row) && Matches(rule.coloumnEnd, c, coloumn)) return rule.look;
  }
  return {};
}

}  // namespace Pomelo
