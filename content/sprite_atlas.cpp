#include "content/sprite_atlas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace content {
namespace {

using platform::Image;
using platform::RectInt;

// ---------------------------------------------------------------------------
// Small vector and colour maths. Everything is painted in pixel units with
// y pointing down, like the image itself.

struct Vec2 {
  float x = 0, y = 0;
};

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Rotate(Vec2 a, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Sq(float v) { return v * v; }
float Smoothstep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Straight colour, channels in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Color Mix(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, float toward_white) { return Mix(c, Color{1, 1, 1, c.a}, toward_white); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

Color Hsv(float hue_turns, float saturation, float value) {
  const float h = (hue_turns - std::floor(hue_turns)) * 6.0f;
  const auto channel = [&](float n) {
    const float k = std::fmod(n + h, 6.0f);
    return value - value * saturation * Clamp01(std::min(k, 4.0f - k));
  };
  return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

// ---------------------------------------------------------------------------
// Signed distance functions: negative inside, in pixels.

float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

struct CornerRadii {
  float top_left, top_right, bottom_left, bottom_right;
};

float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, CornerRadii radii) {
  const Vec2 q0 = p - centre;
  const float r = q0.x > 0 ? (q0.y < 0 ? radii.top_right : radii.bottom_right)
                           : (q0.y < 0 ? radii.top_left : radii.bottom_left);
  const Vec2 q{std::abs(q0.x) - half.x + r, std::abs(q0.y) - half.y + r};
  return std::min(std::max(q.x, q.y), 0.0f) + Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) -
         r;
}

float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  return SdRoundBox(p, centre, half, {radius, radius, radius, radius});
}

float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - radius;
}

float SdTriangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2) {
  const Vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const Vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const Vec2 pq0 = v0 - e0 * Clamp01(Dot(v0, e0) / Dot(e0, e0));
  const Vec2 pq1 = v1 - e1 * Clamp01(Dot(v1, e1) / Dot(e1, e1));
  const Vec2 pq2 = v2 - e2 * Clamp01(Dot(v2, e2) / Dot(e2, e2));
  const float s = Cross(e0, e2) > 0 ? 1.0f : -1.0f;
  const float d = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
  const float side = std::min({s * Cross(v0, e0), s * Cross(v1, e1), s * Cross(v2, e2)});
  return -std::sqrt(d) * (side < 0 ? -1.0f : 1.0f);
}

// A five-pointed star with one point straight up; inner_ratio is how deep the
// valleys between the points go.
float SdStar5(Vec2 p, Vec2 centre, float radius, float inner_ratio) {
  const Vec2 k1{0.809016994f, -0.587785252f};
  const Vec2 k2{-k1.x, k1.y};
  Vec2 q{std::abs(p.x - centre.x), centre.y - p.y};  // y up from here on
  q = q - k1 * (2.0f * std::max(Dot(k1, q), 0.0f));
  q = q - k2 * (2.0f * std::max(Dot(k2, q), 0.0f));
  q.x = std::abs(q.x);
  q.y -= radius;
  const Vec2 ba = Vec2{-k1.y, k1.x} * inner_ratio - Vec2{0, 1};
  const float h = std::clamp(Dot(q, ba) / Dot(ba, ba), 0.0f, radius);
  const float sign = (q.y * ba.x - q.x * ba.y) < 0 ? -1.0f : 1.0f;
  return Length(q - ba * h) * sign;
}

// Outward unit normal of a distance field, by central differences; only used
// for bevel lighting, so a rough estimate is fine.
template <typename Sdf>
Vec2 Normal(const Sdf& sdf, Vec2 p) {
  const float e = 0.5f;
  const Vec2 g{sdf(p + Vec2{e, 0}) - sdf(p - Vec2{e, 0}),
               sdf(p + Vec2{0, e}) - sdf(p - Vec2{0, e})};
  const float len = Length(g);
  return len > 1e-6f ? g * (1.0f / len) : Vec2{0, 0};
}

// ---------------------------------------------------------------------------
// A float canvas in premultiplied alpha, so layers composite exactly; it is
// converted to straight RGBA8 only once at the end.

class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width),
        height_(height),
        premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void Over(int x, int y, Color c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = Clamp01(c.r) * a + p[0] * (1.0f - a);
    p[1] = Clamp01(c.g) * a + p[1] * (1.0f - a);
    p[2] = Clamp01(c.b) * a + p[2] * (1.0f - a);
    p[3] = a + p[3] * (1.0f - a);
  }

  // Premultiplied sum of already-weighted samples, for supersampled fills.
  void OverPremultiplied(int x, int y, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = r + p[0] * (1.0f - a);
    p[1] = g + p[1] * (1.0f - a);
    p[2] = b + p[2] * (1.0f - a);
    p[3] = a + p[3] * (1.0f - a);
  }

  Image ToImage() const {
    Image image = platform::MakeImage(width_, height_);
    std::vector<bool> painted(static_cast<std::size_t>(width_) * height_, false);
    for (std::size_t i = 0; i < painted.size(); ++i) {
      const float* p = &premultiplied_[i * 4];
      const int a = static_cast<int>(std::lround(Clamp01(p[3]) * 255.0f));
      if (a == 0) continue;
      const float inv = 1.0f / p[3];
      std::uint8_t* out = &image.rgba[i * 4];
      out[0] = static_cast<std::uint8_t>(std::lround(Clamp01(p[0] * inv) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(Clamp01(p[1] * inv) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(Clamp01(p[2] * inv) * 255.0f));
      out[3] = static_cast<std::uint8_t>(a);
      painted[i] = true;
    }
    BleedColour(image, painted);
    return image;
  }

 private:
  // Bilinear filtering mixes the colour of clear texels into the edge, so a
  // clear texel left black would draw a dark fringe around every sprite when
  // scaled. Give the clear texels near the edge their neighbours' colour
  // instead; alpha stays zero.
  static void BleedColour(Image& image, std::vector<bool>& painted) {
    const int w = image.width, h = image.height;
    for (int pass = 0; pass < 3; ++pass) {
      std::vector<bool> next = painted;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * w + x;
          if (painted[i]) continue;
          int sum[3] = {0, 0, 0}, count = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
              const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
              if (!painted[j]) continue;
              for (int c = 0; c < 3; ++c) sum[c] += image.rgba[j * 4 + c];
              ++count;
            }
          }
          if (count == 0) continue;
          for (int c = 0; c < 3; ++c)
            image.rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
          next[i] = true;
        }
      }
      painted = std::move(next);
    }
  }

  int width_, height_;
  std::vector<float> premultiplied_;
};

// Paints shade(p, d) wherever sdf(p) < 0, anti-aliasing the edge from the
// signed distance. With samples > 1 every pixel is split into samples x samples
// sub-pixels, for shading that changes faster than a pixel (facets, hue sweeps)
// or distance fields that are only approximate.
template <typename Sdf, typename ShadeFn>
void Fill(Canvas& canvas, const Sdf& sdf, const ShadeFn& shade, int samples = 1) {
  const float step = 1.0f / samples;
  const float weight = 1.0f / (samples * samples);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (samples == 1) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        const float d = sdf(p);
        const float coverage = Clamp01(0.5f - d);
        if (coverage > 0.0f) canvas.Over(x, y, shade(p, d), coverage);
        continue;
      }
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const Vec2 p{x + (sx + 0.5f) * step, y + (sy + 0.5f) * step};
          const float d = sdf(p);
          const float coverage = Clamp01(0.5f - d * samples);
          if (coverage <= 0.0f) continue;
          const Color c = shade(p, d);
          const float ca = Clamp01(c.a) * coverage * weight;
          r += Clamp01(c.r) * ca;
          g += Clamp01(c.g) * ca;
          b += Clamp01(c.b) * ca;
          a += ca;
        }
      }
      canvas.OverPremultiplied(x, y, r, g, b, a);
    }
  }
}

// Fills the whole canvas with a colour computed per pixel (alpha gradients).
template <typename ShadeFn>
void FillAll(Canvas& canvas, const ShadeFn& shade) {
  Fill(
      canvas, [](Vec2) { return -1.0f; }, [&](Vec2 p, float) { return shade(p); });
}

// ---------------------------------------------------------------------------
// Beads.

constexpr int kBeadSize = 128;
constexpr float kBeadRadius = 60.0f;

struct BeadPaint {
  std::string_view name;
  Color body;
};

// Candy colours; neighbours in the order differ in brightness as well as hue,
// so a glance tells them apart even at small sizes.
constexpr BeadPaint kBeadPalette[] = {
    {kBeadRed, Rgb(234, 46, 58)},     {kBeadGreen, Rgb(64, 196, 84)},
    {kBeadBlue, Rgb(40, 124, 236)},   {kBeadOrange, Rgb(255, 138, 24)},
    {kBeadPurple, Rgb(150, 76, 214)}, {kBeadPink, Rgb(252, 98, 178)},
    {kBeadYellow, Rgb(255, 206, 36)},
};

// body(u) gives the bead's own colour at a point u of the unit disc.
template <typename BodyFn>
Image PaintBead(const BodyFn& body, int samples) {
  Canvas canvas(kBeadSize, kBeadSize);
  const Vec2 centre{kBeadSize / 2.0f, kBeadSize / 2.0f};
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
  return canvas.ToImage();
}

Image PaintPlainBead(Color body) {
  return PaintBead([&](Vec2) { return body; }, 1);
}

Image PaintRainbowBead() {
  // Hue runs around the disc with a slight swirl; the middle is paler so the
  // sweep does not pinch to a hard point.
  return PaintBead(
      [](Vec2 u) {
        const float r = Length(u);
        const float turns = std::atan2(u.y, u.x) / (2.0f * std::numbers::pi_v<float>)+0.35f * r;
        return Hsv(turns, 0.25f + 0.6f * Smoothstep(0.0f, 0.55f, r), 1.0f);
      },
      3);
}

// ---------------------------------------------------------------------------
// Board tiles.

constexpr int kTileSize = 128;
constexpr float kTileInset = 2.0f;
constexpr float kTileRadius = 20.0f;
constexpr float kBoardCornerRadius = 44.0f;

float SdTile(Vec2 p, CornerRadii radii) {
  const float half = kTileSize / 2.0f - kTileInset;
  return SdRoundBox(p, {kTileSize / 2.0f, kTileSize / 2.0f}, {half, half}, radii);
}

Image PaintTile(CornerRadii radii) {
  Canvas canvas(kTileSize, kTileSize);
  const auto sdf = [&](Vec2 p) { return SdTile(p, radii); };
  const Vec2 light{-0.45f, -0.89f};
  Fill(canvas, sdf, [&](Vec2 p, float d) {
    // Near-white so the theme's tint decides the colour; a faint top-to-bottom
    // falloff keeps big boards from looking flat.
    float v = 0.98f - 0.06f * (p.y / kTileSize);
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

CornerRadii CornerTileRadii(std::string_view name) {
  CornerRadii r = TileRadii();
  if (name == kCornerTopLeft) r.top_left = kBoardCornerRadius;
  if (name == kCornerTopRight) r.top_right = kBoardCornerRadius;
  if (name == kCornerBottomLeft) r.bottom_left = kBoardCornerRadius;
  if (name == kCornerBottomRight) r.bottom_right = kBoardCornerRadius;
  return r;
}

// Shadow strength at t = 0 (touching the board) fading to nothing at t = 1.
float ShadowFalloff(float t) { return 0.42f * std::pow(1.0f - Clamp01(t), 2.2f); }

constexpr int kShadowDepth = 32;

Image PaintShadowStrip(bool vertical, bool dark_at_far_end) {
  Canvas canvas(vertical ? kShadowDepth : kTileSize, vertical ? kTileSize : kShadowDepth);
  FillAll(canvas, [&](Vec2 p) {
    float t = (vertical ? p.x : p.y) / kShadowDepth;
    if (dark_at_far_end) t = 1.0f - t;
    return Color{0, 0, 0, ShadowFalloff(t)};
  });
  return canvas.ToImage();
}

Image PaintInnerShadow() {
  Canvas canvas(kTileSize, kTileSize);
  const auto sdf = [](Vec2 p) { return SdTile(p, TileRadii()); };
  Fill(canvas, sdf, [](Vec2 p, float d) {
    // Cast by the rim above the well, so strongest along the top edge; the
    // rounded shape follows the tile so the gaps between tiles stay clean.
    const float top = std::pow(1.0f - Clamp01((p.y - kTileInset) / 34.0f), 2.0f) * 0.34f;
    const float rim = std::pow(1.0f - Clamp01(-d / 12.0f), 2.0f) * 0.14f;
    const float bottom_fade = 1.0f - Smoothstep(kTileSize * 0.45f, kTileSize * 0.95f, p.y);
    return Color{0, 0, 0, 1.0f - (1.0f - top) * (1.0f - rim * bottom_fade)};
  });
  return canvas.ToImage();
}

Image PaintLowTile() {
  constexpr int kHeight = 48;
  constexpr float kSlab = 34.0f;
  Canvas canvas(kTileSize, kHeight);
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
    return Color{0, 0, 0, 0.38f * std::pow(1.0f - Clamp01((y - kSlab) / (kHeight - kSlab)), 2.0f)};
  });
  return canvas.ToImage();
}

// ---------------------------------------------------------------------------
// Icons.

Image PaintArrow() {
  Canvas canvas(96, 72);
  const float round = 9.0f;
  const auto triangle = [&](Vec2 p, Vec2 offset) {
    return SdTriangle(p - offset, {20, 16}, {76, 16}, {48, 52}) - round;
  };
  // A soft drop shadow keeps the arrow readable on any tint of background.
  Fill(
      canvas,
      [&](Vec2 p) {
        return triangle(p, {0, 4}) - 2.0f;
      },
      [](Vec2, float d) {
        return Color{0, 0, 0, 0.28f * Smoothstep(0.5f, -4.0f, d)};
      });
  const auto sdf = [&](Vec2 p) { return triangle(p, {0, 0}); };
  Fill(canvas, sdf, [&](Vec2 p, float d) {
    float v = 1.0f - 0.16f * Clamp01((p.y - 8.0f) / 56.0f);
    const float band = 1.0f - Smoothstep(0.0f, 5.0f, -d);
    v += band * Dot(Normal(sdf, p), Vec2{0.0f, -1.0f}) * 0.05f;
    v *= 1.0f - 0.12f * Smoothstep(-2.0f, 0.0f, d);
    return Grey(std::min(v, 1.0f));
  });
  return canvas.ToImage();
}

// One outlined, shaded skin part of the hand.
template <typename Sdf>
void PaintSkinPart(Canvas& canvas, const Sdf& sdf, float outline) {
  const Color ink = Rgb(92, 48, 30);
  const Color skin = Rgb(255, 206, 160);
  const Color shade = Rgb(226, 150, 108);
  Fill(
      canvas, sdf, [&](Vec2, float) { return ink; }, 2);
  Fill(
      canvas, [&](Vec2 p) { return sdf(p) + outline; },
      [&](Vec2 p, float d) {
        // Rounded flesh: shaded near the outline, more on the right side away
        // from the light, with a soft highlight on the upper left of each part.
        const Vec2 n = Normal(sdf, p);
        const float edge = 1.0f - Smoothstep(0.0f, 10.0f, -d);
        const float away = Clamp01(0.5f + 0.5f * Dot(n, Vec2{0.8f, 0.6f}));
        Color c = Mix(skin, shade, edge * (0.35f + 0.65f * away));
        const float lit = Clamp01(Dot(n, Vec2{-0.8f, -0.6f})) *
                          (1.0f - Smoothstep(3.0f, 9.0f, -d)) * Smoothstep(0.5f, 3.0f, -d);
        return Tint(c, lit * 0.45f);
      },
      2);
}

Image PaintHand() {
  Canvas canvas(128, 176);
  const float outline = 4.0f;
  const Color ink = Rgb(92, 48, 30);
  const auto palm = [](Vec2 p) { return SdRoundBox(p, {83, 128}, {40, 30}, {14, 14, 22, 12}); };
  const auto index = [](Vec2 p) { return SdCapsule(p, {64, 21}, {64, 110}, 15.0f); };
  const auto middle = [](Vec2 p) { return SdCapsule(p, {89, 82}, {89, 112}, 13.0f); };
  const auto ring = [](Vec2 p) { return SdCapsule(p, {108, 90}, {107, 114}, 11.5f); };
  const auto pinky = [](Vec2 p) { return SdCapsule(p, {117.5f, 102}, {116, 118}, 9.5f); };
  const auto thumb = [](Vec2 p) { return SdCapsule(p, {60, 136}, {41, 111}, 13.5f); };
  const auto cuff = [](Vec2 p) { return SdRoundBox(p, {83, 163}, {36, 11}, 6.0f); };

  PaintSkinPart(canvas, palm, outline);
  PaintSkinPart(canvas, pinky, outline);
  PaintSkinPart(canvas, ring, outline);
  PaintSkinPart(canvas, middle, outline);
  PaintSkinPart(canvas, index, outline);
  // Palm again without its outline, below the knuckles, so the curled
  // fingers end in creases instead of drawing their full round ends.
  const auto knuckles = [&](Vec2 p) { return std::max(palm(p) + outline, 116.0f - p.y); };
  PaintSkinPart(canvas, knuckles, 0.0f);
  PaintSkinPart(canvas, thumb, outline);

  // Fingernail: reads as "back of the hand" and points the eye at the tip.
  const auto nail = [](Vec2 p) { return SdRoundBox(p, {64, 31}, {7.5f, 9.5f}, 7.0f); };
  Fill(
      canvas, nail, [&](Vec2, float) { return WithAlpha(ink, 0.35f); }, 2);
  Fill(
      canvas, [&](Vec2 p) { return nail(p) + 1.5f; },
      [](Vec2 p, float) {
        return Mix(Rgb(255, 240, 230), Rgb(250, 196, 176), Clamp01((p.y - 22) / 18));
      },
      2);

  // Sleeve cuff.
  Fill(
      canvas, cuff, [&](Vec2, float) { return ink; }, 2);
  Fill(
      canvas, [&](Vec2 p) { return cuff(p) + outline; },
      [](Vec2 p, float) {
        return Mix(Rgb(140, 204, 255), Rgb(64, 128, 220), Clamp01((p.y - 154) / 18));
      },
      2);
  return canvas.ToImage();
}

Image PaintStar(Color body, Color light) {
  Canvas canvas(128, 128);
  const Vec2 centre{64, 69};
  const float radius = 60.0f, round = 8.0f;
  const auto star = [&](Vec2 p) { return SdStar5(p, centre, radius - round, 0.5f) - round; };
  const Color ink = Shade(body, 0.55f);
  Fill(
      canvas, star,
      [&](Vec2 p, float d) {
        if (d > -3.0f) return ink;
        // Facets: each point is split along its axis into a lit half and a
        // shaded half, the classic bevelled star.
        const Vec2 q = p - centre;
        const float degrees = std::atan2(-q.y, q.x) * 180.0f / std::numbers::pi_v<float>;
        const float a = std::fmod(degrees - 90.0f + 720.0f, 72.0f);
        const bool lit_facet = a < 36.0f;
        const float rim = Smoothstep(-9.0f, -7.0f, d);
        Color c = Mix(light, body, rim);
        c = Shade(c, lit_facet ? 1.04f : 0.9f);
        // Top-down falloff so the star sits on the page.
        return Shade(c, 1.04f - 0.14f * Clamp01((p.y - 10.0f) / 110.0f));
      },
      3);
  // Gloss on the upper-left.
  Fill(
      canvas, [&](Vec2 p) { return star(p) + 9.0f; },
      [&](Vec2 p, float) {
        const float g = std::exp(-(Sq(p.x - 50.0f) + Sq(p.y - 46.0f)) / 260.0f);
        return Color{1, 1, 1, g * 0.55f};
      });
  return canvas.ToImage();
}

Image PaintCheck() {
  Canvas canvas(96, 96);
  const Vec2 centre{48, 48};
  const auto disc = [&](Vec2 p) { return SdCircle(p, centre, 44.0f); };
  const Color green = Rgb(58, 184, 84);
  Fill(canvas, disc, [&](Vec2 p, float d) {
    const float r = Length(p - centre) / 44.0f;
    Color c = Mix(Tint(green, 0.22f), Shade(green, 0.82f), Clamp01((p.y - 8.0f) / 80.0f));
    c = Mix(c, Shade(green, 0.7f), Smoothstep(0.8f, 1.0f, r) * 0.6f);
    return Mix(c, Shade(green, 0.5f), Smoothstep(-3.0f, -0.5f, d));
  });
  const auto tick = [](Vec2 p, Vec2 o) {
    return std::min(SdCapsule(p - o, {27, 50}, {41, 64}, 6.5f),
                    SdCapsule(p - o, {41, 64}, {69, 34}, 6.5f));
  };
  Fill(
      canvas,
      [&](Vec2 p) {
        return tick(p, {0, 3});
      },
      [&](Vec2, float) { return WithAlpha(Shade(green, 0.45f), 0.45f); }, 2);
  Fill(
      canvas,
      [&](Vec2 p) {
        return tick(p, {0, 0});
      },
      [](Vec2, float) {
        return Color{1, 1, 1, 1};
      },
      2);
  return canvas.ToImage();
}

Image PaintRedLine() {
  Canvas canvas(128, 16);
  FillAll(canvas, [](Vec2 p) {
    // A hot core with a wide halo, so it still reads as "danger" when drawn
    // only a few pixels tall.
    const float d = std::abs(p.y - 8.0f);
    const float core = Clamp01(2.8f - d);
    const float halo = std::exp(-Sq(d) / 9.0f) * (1.0f - Smoothstep(5.0f, 8.0f, d));
    const Color c = Mix(Rgb(238, 22, 34), Rgb(255, 140, 130), Clamp01(1.2f - d) * 0.7f);
    return WithAlpha(c, Clamp01(std::max(core, halo * 0.9f)));
  });
  return canvas.ToImage();
}

Image PaintConfetti() {
  Canvas canvas(32, 16);
  Fill(
      canvas,
      [](Vec2 p) {
        return SdRoundBox(p, {16, 8}, {13, 5.5f}, 3.0f);
      },
      [](Vec2 p, float) { return Grey(1.0f - 0.14f * Clamp01((p.y - 3.0f) / 10.0f)); });
  return canvas.ToImage();
}

Image PaintParticle() {
  Canvas canvas(64, 64);
  FillAll(canvas, [](Vec2 p) {
    const float r = Length(p - Vec2{32, 32});
    return Color{1, 1, 1,
                 std::exp(-Sq(r) / (2.0f * Sq(10.5f))) * (1.0f - Smoothstep(25.0f, 31.5f, r))};
  });
  return canvas.ToImage();
}

// ---------------------------------------------------------------------------
// Packing.

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

struct Sprite {
  std::string_view name;
  Image image;
};

std::vector<Sprite> PaintAllSprites() {
  std::vector<Sprite> sprites;
  for (const BeadPaint& bead : kBeadPalette)
    sprites.push_back({bead.name, PaintPlainBead(bead.body)});
  sprites.push_back({kBeadColorful, PaintRainbowBead()});
  sprites.push_back({kBeadWhite, PaintPlainBead(Rgb(238, 238, 240))});
  sprites.push_back({kCell, PaintTile(TileRadii())});
  for (std::string_view corner :
       {kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight}) {
    sprites.push_back({corner, PaintTile(CornerTileRadii(corner))});
  }
  sprites.push_back({kShadowTop, PaintShadowStrip(false, true)});
  sprites.push_back({kShadowBottom, PaintShadowStrip(false, false)});
  sprites.push_back({kShadowLeft, PaintShadowStrip(true, true)});
  sprites.push_back({kShadowRight, PaintShadowStrip(true, false)});
  sprites.push_back({kShadowInner, PaintInnerShadow()});
  sprites.push_back({kLowTile, PaintLowTile()});
  sprites.push_back({kArrow, PaintArrow()});
  sprites.push_back({kHand, PaintHand()});
  sprites.push_back({kStarBlue, PaintStar(Rgb(72, 118, 196), Rgb(128, 172, 236))});
  sprites.push_back({kStarYellow, PaintStar(Rgb(246, 170, 20), Rgb(255, 222, 86))});
  sprites.push_back({kCheck, PaintCheck()});
  sprites.push_back({kRedLine, PaintRedLine()});
  sprites.push_back({kConfetti, PaintConfetti()});
  sprites.push_back({kParticle, PaintParticle()});
  return sprites;
}

}  // namespace

SpriteAtlasImage DrawSpriteAtlas() {
  std::vector<Sprite> sprites = PaintAllSprites();
  assert(sprites.size() == kAllSpriteNames.size());

  // Shelf packing, tallest first: plenty tight for a few dozen sprites and
  // deterministic, so the atlas is the same on every device.
  std::vector<std::size_t> order(sprites.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sprites[a].image.height > sprites[b].image.height;
  });

  SpriteAtlasImage atlas;
  int x = kPadding, y = kPadding, shelf_height = 0;
  for (std::size_t i : order) {
    const Image& image = sprites[i].image;
    if (x + image.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf_height + kPadding;
      shelf_height = 0;
    }
    atlas.regions[std::string(sprites[i].name)] = {x, y, image.width, image.height};
    x += image.width + kPadding;
    shelf_height = std::max(shelf_height, image.height);
  }
  atlas.image = platform::MakeImage(kAtlasWidth, y + shelf_height + kPadding);
  for (const Sprite& sprite : sprites) {
    const RectInt& r = atlas.regions[std::string(sprite.name)];
    platform::CopySubImage(sprite.image, {0, 0, r.width, r.height}, atlas.image, r.x, r.y);
  }
  return atlas;
}

const platform::RectInt& Region(const SpriteAtlasImage& atlas, std::string_view name) {
  const auto it = atlas.regions.find(std::string(name));
  if (it == atlas.regions.end()) {
    std::fprintf(stderr, "content::Region: the sprite atlas has no sprite named \"%.*s\"\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return it->second;
}

}  // namespace content
