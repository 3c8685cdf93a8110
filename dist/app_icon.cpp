#include "dist/app_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "content/art/raster.h"

namespace dist {
namespace {

using content::art::Color;
using content::art::Raster;
using content::art::Vec2;

// A bead's disc inside its sprite, in the sprite's own pixels.
struct Disc {
  Vec2 centre;
  float radius = 0;
};

float Alpha(const platform::Image& image, int x, int y) {
  return static_cast<float>(platform::GetPixel(image, x, y).a) / 255.0f;
}

// Measured from the sprite's coverage rather than assumed, so the icon follows the bead painter.
Disc MeasureDisc(const platform::Image& atlas, platform::RectInt r) {
  double area = 0, sx = 0, sy = 0;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const double a = Alpha(atlas, r.x + x, r.y + y);
      area += a;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
    }
  }
  if (area <= 0) return {};
  return {{static_cast<float>(sx / area), static_cast<float>(sy / area)},
          static_cast<float>(std::sqrt(area / std::numbers::pi))};
}

// Premultiplied colour of the sprite at a point in its pixels, filtered bilinearly and clamped to
// the sprite, so no neighbour in the atlas bleeds in.
Color SamplePremultiplied(const platform::Image& atlas, platform::RectInt r, Vec2 p) {
  const float fx = std::clamp(p.x - 0.5f, 0.0f, static_cast<float>(r.width - 1));
  const float fy = std::clamp(p.y - 0.5f, 0.0f, static_cast<float>(r.height - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, r.width - 1), y1 = std::min(y0 + 1, r.height - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color sum{0, 0, 0, 0};
  const auto add = [&](int x, int y, float weight) {
    const platform::Rgba8 px = platform::GetPixel(atlas, r.x + x, r.y + y);
    const float a = static_cast<float>(px.a) / 255.0f * weight;
    sum.r += static_cast<float>(px.r) / 255.0f * a;
    sum.g += static_cast<float>(px.g) / 255.0f * a;
    sum.b += static_cast<float>(px.b) / 255.0f * a;
    sum.a += a;
  };
  add(x0, y0, (1 - tx) * (1 - ty));
  add(x1, y0, tx * (1 - ty));
  add(x0, y1, (1 - tx) * ty);
  add(x1, y1, tx * ty);
  return sum;
}

// Lays the named bead's sprite over the canvas as a disc of `radius` at `centre`. The colour is
// the sprite's, averaged over enough samples a pixel to shrink it without shimmer; the coverage
// is the disc's own at the canvas's resolution, which an enlarged sprite would blur.
void LayBead(Raster& canvas, const content::SpriteAtlasImage& atlas, std::string_view name,
             Vec2 centre, float radius) {
  const platform::RectInt r = content::Region(atlas, name);
  const Disc disc = MeasureDisc(atlas.image, r);
  if (disc.radius <= 0) return;
  const float toSprite = disc.radius / radius;
  const int samples = std::max(2, static_cast<int>(std::ceil(toSprite)));
  const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius - 1)));
  const int x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(centre.x + radius + 1)));
  const int y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(centre.y + radius + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float coverage =
          content::art::Clamp01(0.5f - (content::art::Length(pixel - centre) - radius));
      if (coverage <= 0) continue;
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const Vec2 offset{(static_cast<float>(sx) + 0.5f) / static_cast<float>(samples) - 0.5f,
                            (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples) - 0.5f};
          const Color s = SamplePremultiplied(atlas.image, r,
                                              disc.centre + (pixel + offset - centre) * toSprite);
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      }
      if (sum.a <= 0) continue;
      canvas.Over(x, y, Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}, coverage);
    }
  }
}

// The three beads in the square of `side` whose top left corner is `origin`: two side by side
// and one resting in the dip between them, touching a little so they read as one group, 0.96 of
// the width and 0.9 of the height, centred.
void LayBeads(Raster& canvas, const content::SpriteAtlasImage& atlas, Vec2 origin, float side) {
  const float radius = 0.25f * side;
  const float spacing = 0.92f * 2.0f * radius;
  const float rise = spacing * std::sqrt(3.0f) / 2.0f;
  const Vec2 bottom{origin.x + 0.5f * side, origin.y + 0.5f * side + 0.5f * rise};
  LayBead(canvas, atlas, content::kBeadRed, {bottom.x - 0.5f * spacing, bottom.y}, radius);
  LayBead(canvas, atlas, content::kBeadBlue, {bottom.x + 0.5f * spacing, bottom.y}, radius);
  LayBead(canvas, atlas, content::kBeadYellow, {bottom.x, bottom.y - rise}, radius);
}

}  // namespace

platform::Image PaintAppIcon(const content::SpriteAtlasImage& atlas, int size) {
  Raster canvas(size, size);
  LayBeads(canvas, atlas, {0, 0}, static_cast<float>(size));
  return canvas.ToImage();
}

platform::Image PaintAppIconOnGround(const content::SpriteAtlasImage& atlas, int size,
                                     platform::Color ground, float fill) {
  Raster canvas(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) canvas.Over(x, y, Color{ground.r, ground.g, ground.b, 1}, 1);
  }
  const float s = static_cast<float>(size);
  const float side = std::clamp(fill, 0.0f, 1.0f) * s;
  LayBeads(canvas, atlas, {0.5f * (s - side), 0.5f * (s - side)}, side);
  return canvas.ToImage();
}

}  // namespace dist
