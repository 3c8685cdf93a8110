#include "content/art/bead_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "content/art/raster.h"
#include "content/art/shapes.h"
#include "content/art/symbol_painter.h"

namespace content::art {

using platform::Image;

namespace {

constexpr int kBeadSide = kBeadSize.width;
static_assert(kBeadSize.height == kBeadSide, "a bead is round");
constexpr float kBeadRadius = 60.0f;

// body(u) gives the bead's own colour at a point u of the unit disc.
template <typename BodyFn>
Image PaintBead(const BodyFn& body, int samples, std::optional<BeadSymbol> symbol) {
  Raster canvas(kBeadSize);
  const Vec2 centre{kBeadSide / 2.0f, kBeadSide / 2.0f};
  const auto disc = [&](Vec2 p) { return SdCircle(p, centre, kBeadRadius); };
  const float light_len = std::sqrt(0.45f * 0.45f + 0.6f * 0.6f + 0.66f * 0.66f);
  const float lx = -0.45f / light_len, ly = -0.6f / light_len, lz = 0.66f / light_len;

  // Body: a sphere lit from the upper left, so the disc reads as round.
  Fill(
      canvas, disc,
      [&](Vec2 p, float d) {
        const Vec2 u = (p - centre) * (1.0f / kBeadRadius);
        const float r2 = std::min(Dot(u, u), 1.0f);
        const float r = std::sqrt(r2);
        const float z = std::sqrt(1.0f - r2);
        const float diffuse = std::max(0.0f, u.x * lx + u.y * ly + z * lz);
        const Color base = body(u);
        Color c = Shade(base, 0.62f + 0.5f * diffuse);
        // Light scattering through the candy comes back out low on the far
        // side; that glow is what makes it look translucent, not plastic.
        const float glow = std::exp(-(Sq(u.x - 0.28f) + Sq(u.y - 0.42f)) / 0.10f);
        c = Mix(c, Tint(base, 0.25f), glow * 0.55f);
        // Darker rim, then a thin dark outline so beads stay crisp on pale tiles.
        c = Mix(c, Shade(base, 0.55f), Smoothstep(0.72f, 1.0f, r) * 0.75f);
        c = Mix(c, Shade(base, 0.38f), Smoothstep(-3.5f, -0.5f, d) * 0.85f);
        return WithAlpha(c, 1.0f);
      },
      samples);

  // Reflected sky along the lower rim: a faint crescent.
  Fill(canvas, disc, [&](Vec2 p, float d) {
    const Vec2 u = (p - centre) * (1.0f / kBeadRadius);
    const float ring = std::exp(-Sq(-d - 7.0f) / 10.0f);
    const float below =
        Smoothstep(0.1f, 0.8f, (u.x * 0.45f + u.y * 0.9f) / std::max(Length(u), 1e-3f));
    return Color{1, 1, 1, ring * below * 0.28f};
  });

  // Specular: a broad soft sheen plus a small hot spot, upper left.
  Fill(canvas, disc, [&](Vec2 p, float) {
    const Vec2 u = (p - centre) * (1.0f / kBeadRadius);
    const Vec2 q = Rotate(u - Vec2{-0.30f, -0.42f}, 0.62f);
    const float e = Sq(q.x / 0.40f) + Sq(q.y / 0.22f);
    const float sheen = Smoothstep(1.0f, 0.15f, e) * 0.72f;
    const float hot = std::exp(-(Sq(u.x + 0.40f) + Sq(u.y + 0.46f)) / 0.006f) * 0.9f;
    return Color{1, 1, 1, Clamp01(sheen + hot)};
  });
  // Over the sheen, so the symbol reads the same on every colour.
  if (symbol) PaintSymbolOn(canvas, *symbol);
  return canvas.ToImage();
}

}  // namespace

Image PaintPlainBead(Color body, std::optional<BeadSymbol> symbol) {
  return PaintBead([&](Vec2) { return body; }, 1, symbol);
}

Image PaintRainbowBead(std::optional<BeadSymbol> symbol) {
  // Hue runs around the disc with a slight swirl; the middle is paler so the
  // sweep does not pinch to a hard point.
  return PaintBead(
      [](Vec2 u) {
        const float r = Length(u);
        const float turns = std::atan2(u.y, u.x) / (2.0f * std::numbers::pi_v<float>)+0.35f * r;
        return Hsv(turns, 0.25f + 0.6f * Smoothstep(0.0f, 0.55f, r), 1.0f);
      },
      3, symbol);
}

}  // namespace content::art
