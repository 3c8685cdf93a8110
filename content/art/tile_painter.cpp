#include "content/art/tile_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/art/raster.h"

namespace content::art {

using platform::Image;

namespace {

constexpr int kTileSide = kTileSize.width;
static_assert(kTileSize.height == kTileSide, "a cell is square");
constexpr float kTileInset = 2.0f;
constexpr float kTileRadius = 20.0f;
constexpr float kBoardCornerRadius = 44.0f;

float SdTile(Vec2 p, CornerRadii radii) {
  const float half = kTileSide / 2.0f - kTileInset;
  return SdRoundBox(p, {kTileSide / 2.0f, kTileSide / 2.0f}, {half, half}, radii);
}

// Shadow strength at t = 0 (touching the board) fading to nothing at t = 1.
float ShadowFalloff(float t) { return 0.42f * std::pow(1.0f - Clamp01(t), 2.2f); }

constexpr int kShadowDepth = ShadowStripSize(false).height;

}  // namespace

Image PaintTile(CornerRadii radii) {
  Raster canvas(kTileSize);
  const auto sdf = [&](Vec2 p) { return SdTile(p, radii); };
  const Vec2 light{-0.45f, -0.89f};
  Fill(canvas, sdf, [&](Vec2 p, float d) {
    // Near-white so the theme's tint decides the colour; a faint top-to-bottom
    // falloff keeps big boards from looking flat.
    float v = 0.98f - 0.06f * (p.y / kTileSide);
    // Bevel: a band inside the edge catches light where it faces up-left and
    // drops into shade where it faces down-right.
    const float band = 1.0f - Smoothstep(0.0f, 9.0f, -d);
    const float facing = Dot(Normal(sdf, p), light);
    v += band * facing * 0.09f;
    v *= 1.0f - 0.14f * Smoothstep(-2.5f, 0.0f, d);
    return Grey(std::min(v, 1.0f));
  });
  return canvas.ToImage();
}

CornerRadii TileRadii() { return {kTileRadius, kTileRadius, kTileRadius, kTileRadius}; }

CornerRadii CornerTileRadii(BoardCorner corner) {
  CornerRadii r = TileRadii();
  if (corner == BoardCorner::TopLeft) r.top_left = kBoardCornerRadius;
  if (corner == BoardCorner::TopRight) r.top_right = kBoardCornerRadius;
  if (corner == BoardCorner::BottomLeft) r.bottom_left = kBoardCornerRadius;
  if (corner == BoardCorner::BottomRight) r.bottom_right = kBoardCornerRadius;
  return r;
}

Image PaintShadowStrip(bool vertical, bool dark_at_far_end) {
  Raster canvas(ShadowStripSize(vertical));
  FillAll(canvas, [&](Vec2 p) {
    float t = (vertical ? p.x : p.y) / kShadowDepth;
    if (dark_at_far_end) t = 1.0f - t;
    return Color{0, 0, 0, ShadowFalloff(t)};
  });
  return canvas.ToImage();
}

Image PaintInnerShadow() {
  Raster canvas(kTileSize);
  const auto sdf = [](Vec2 p) { return SdTile(p, TileRadii()); };
  Fill(canvas, sdf, [](Vec2 p, float d) {
    // Cast by the rim above the well, so strongest along the top edge; the
    // rounded shape follows the tile so the gaps between tiles stay clean.
    const float top = std::pow(1.0f - Clamp01((p.y - kTileInset) / 34.0f), 2.0f) * 0.34f;
    const float rim = std::pow(1.0f - Clamp01(-d / 12.0f), 2.0f) * 0.14f;
    const float bottom_fade = 1.0f - Smoothstep(kTileSide * 0.45f, kTileSide * 0.95f, p.y);
    return Color{0, 0, 0, 1.0f - (1.0f - top) * (1.0f - rim * bottom_fade)};
  });
  return canvas.ToImage();
}

namespace {

// The board's shadow: its outline (the tiles' outer rims, the board's round top corners, the
// plinth's square ends) moved down by kShadowDrop and blurred over 2 x kShadowBlur.
constexpr float kShadowDrop = 9.0f;
constexpr float kShadowBlur = 15.0f;
constexpr float kShadowStrength = 0.5f;
constexpr int kShadowReachSide = 30;
constexpr int kShadowReachTop = 20;
constexpr int kShadowReachBottom = 46;
// The plinth's slab bottom, below the bottom cell's top (the plinth starts 1.25 px below the
// cell and is 34 px deep).
constexpr float kPlinthBottom = kTileSide + 35.0f;
constexpr float kFar = 4096.0f;

}  // namespace

ShadowFrame ShadowPieceFrame(RimSides sides) {
  return {sides.left ? -kShadowReachSide : 0, sides.top ? -kShadowReachTop : 0,
          kTileSide + (sides.right ? kShadowReachSide : 0),
          sides.bottom ? static_cast<int>(kPlinthBottom) + kShadowReachBottom : kTileSide};
}

RimSides BoardShadowSides(std::size_t index) {
  // Three across the top, the two sides, three across the bottom.
  constexpr RimSides kSides[] = {{.left = true, .top = true},
                                 {.top = true},
                                 {.top = true, .right = true},
                                 {.left = true},
                                 {.right = true},
                                 {.left = true, .bottom = true},
                                 {.bottom = true},
                                 {.right = true, .bottom = true}};
  return kSides[index % std::size(kSides)];
}

Image PaintBoardShadow(RimSides sides) {
  const ShadowFrame frame = ShadowPieceFrame(sides);
  Raster canvas(frame.size());
  // The board as seen from this cell: its rim on the sides given, far away on the others.
  const float left = sides.left ? kTileInset : -kFar;
  const float right = sides.right ? kTileSide - kTileInset : kTileSide + kFar;
  const float top = sides.top ? kTileInset : -kFar;
  const float bottom = sides.bottom ? kPlinthBottom : kTileSide + kFar;
  const Vec2 centre{(left + right) / 2, (top + bottom) / 2};
  const Vec2 half{(right - left) / 2, (bottom - top) / 2};
  const CornerRadii radii{kBoardCornerRadius, kBoardCornerRadius, 4.0f, 4.0f};
  const Vec2 origin{static_cast<float>(frame.left), static_cast<float>(frame.top)};
  FillAll(canvas, [&](Vec2 p) {
    const Vec2 q = p + origin;
    const float board = SdRoundBox(q, centre, half, radii);
    const float cast = SdRoundBox(q - Vec2{0, kShadowDrop}, centre, half, radii);
    const float shade = kShadowStrength * (1.0f - Smoothstep(-kShadowBlur, kShadowBlur, cast));
    // Only past the board: its own gaps between tiles stay the background's.
    return Color{0, 0, 0, shade * Clamp01(board + 0.5f)};
  });
  return canvas.ToImage();
}

Image PaintLowTile() {
  constexpr float kSlab = 34.0f;
  Raster canvas(kLowTileSize);
  FillAll(canvas, [&](Vec2 p) {
    const float y = p.y;
    if (y < kSlab) {
      // A lit top lip, a thin groove under it, then the front face
      // darkening towards the floor.
      if (y < 2.0f) return Grey(0.74f);
      if (y < 7.0f) return Grey(0.96f - 0.03f * (y - 2.0f));
      if (y < 9.0f) return Grey(0.58f);
      float v = 0.80f - 0.2f * ((y - 9.0f) / (kSlab - 9.0f));
      v *= 1.0f - 0.25f * Smoothstep(kSlab - 3.0f, kSlab, y);
      return Grey(v);
    }
    return Color{0, 0, 0, 0};
  });
  return canvas.ToImage();
}

Image PaintRedGlow(CornerRadii radii) {
  constexpr auto kDepth = static_cast<float>(kRedGlowSize.height);
  Raster canvas(kRedGlowSize);
  FillAll(canvas, [&](Vec2 p) {
    // Row 0 is the tile's top rim, kTileInset below the tile sprite's edge.
    const float inside = Clamp01(0.5f - SdTile({p.x, p.y + kTileInset}, radii));
    const float fall = std::pow(1.0f - Clamp01(p.y / kDepth), 2.0f);
    return WithAlpha(Rgb(238, 22, 34), 0.42f * fall * inside);
  });
  return canvas.ToImage();
}

}  // namespace content::art
