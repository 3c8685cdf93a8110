#include "content/art/symbol_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/art/shapes.h"

namespace content::art {

namespace {

constexpr int kSymbolCanvas = 128;
// The symbol's size: a circle of this radius would fill about half the bead.
constexpr float kSymbolRadius = 30.0f;
// The dark ring keeps the white readable on the palest bead (yellow) and in grey.
constexpr float kOutline = 5.5f;
constexpr float kPi = std::numbers::pi_v<float>;

float SdDiamond(Vec2 q, float radius) {
  return (std::abs(q.x) + std::abs(q.y) - radius) * (1.0f / std::numbers::sqrt2_v<float>);
}

// A heart with its notch at the origin's top: q in units of the heart's height, y up.
float SdHeartUnit(Vec2 q) {
  q.x = std::abs(q.x);
  if (q.y + q.x > 1.0f) return Length(q - Vec2{0.25f, 0.75f}) - std::numbers::sqrt2_v<float> / 4;
  const float a = Dot(q - Vec2{0, 1}, q - Vec2{0, 1});
  const Vec2 b = q - Vec2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
  return std::sqrt(std::min(a, Dot(b, b))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
}

// An n-pointed star whose points reach `radius`; m from 2 (needle points) to n (a polygon).
float SdStarN(Vec2 q, float radius, int n, float m) {
  const float an = kPi / static_cast<float>(n);
  const float en = kPi / m;
  const Vec2 acs{std::cos(an), std::sin(an)};
  const Vec2 ecs{std::cos(en), std::sin(en)};
  const float bn = std::fmod(std::atan2(q.x, q.y) + 2 * kPi, 2.0f * an) - an;
  Vec2 p = Vec2{std::cos(bn), std::abs(std::sin(bn))} * Length(q);
  p = p - acs * radius;
  p = p + ecs * std::clamp(-Dot(p, ecs), 0.0f, radius * acs.y / ecs.y);
  return Length(p) * (p.x < 0 ? -1.0f : 1.0f);
}

// The symbol's distance field around the canvas centre, in pixels, y down.
float SdSymbol(BeadSymbol symbol, Vec2 p) {
  const Vec2 c{kSymbolCanvas / 2.0f, kSymbolCanvas / 2.0f};
  const float r = kSymbolRadius;
  const Vec2 q = p - c;
  switch (symbol) {
    case BeadSymbol::Circle:
      // A ring: a filled disc would read as the square or the diamond with its corners worn off.
      return std::abs(SdCircle(p, c, r * 0.66f)) - r * 0.24f;
    case BeadSymbol::Triangle: {
      // Pointing up, its centroid a little below the middle so it looks centred.
      const Vec2 m = c + Vec2{0, r * 0.12f};
      const float k = r * 1.18f;
      return SdTriangle(p, m + Vec2{0, -k}, m + Vec2{k * 0.866f, k * 0.5f},
                        m + Vec2{-k * 0.866f, k * 0.5f});
    }
    case BeadSymbol::Square:
      return SdRoundBox(p, c, {r * 0.74f, r * 0.74f}, 3.0f);
    case BeadSymbol::Diamond:
      return SdDiamond(q, r * 1.08f);
    case BeadSymbol::Star:
      return SdStar5(p, c + Vec2{0, r * 0.08f}, r * 1.12f, 0.46f);
    case BeadSymbol::Cross: {
      const float arm = r * 0.92f, half = r * 0.3f;
      return std::min(SdRoundBox(p, c, {arm, half}, 2.0f), SdRoundBox(p, c, {half, arm}, 2.0f));
    }
    case BeadSymbol::Heart: {
      const float height = r * 1.75f;
      const Vec2 u{q.x / height, (height * 0.55f - q.y) / height};
      return SdHeartUnit(u) * height;
    }
    case BeadSymbol::Sparkle:
      return SdStarN(q, r * 1.1f, 4, 2.6f);
  }
  return 1e9f;
}

}  // namespace

void PaintSymbolOn(Raster& canvas, BeadSymbol symbol) {
  const Vec2 shift{(static_cast<float>(canvas.width()) - kSymbolCanvas) / 2,
                   (static_cast<float>(canvas.height()) - kSymbolCanvas) / 2};
  const auto shape = [&](Vec2 p) { return SdSymbol(symbol, p - shift); };
  Fill(
      canvas, [&](Vec2 p) { return shape(p) - kOutline; },
      [](Vec2, float) {
        return Color{0.07f, 0.07f, 0.10f, 0.92f};
      },
      3);
  Fill(
      canvas, shape, [](Vec2, float) { return Grey(1.0f); }, 3);
}

platform::Image PaintSymbol(BeadSymbol symbol) {
  Raster canvas(kSymbolCanvas, kSymbolCanvas);
  PaintSymbolOn(canvas, symbol);
  return canvas.ToImage();
}

}  // namespace content::art
