#pragma once

#include <cstddef>
#include <vector>

#include "content/art/paint_math.h"
#include "platform/render/image.h"

namespace content::art {

// A float canvas in premultiplied alpha, so layers composite exactly; it is
// converted to straight RGBA8 only once at the end.
class Raster {
 public:
  Raster(int width, int height)
      : width_(width),
        height_(height),
        premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}
  explicit Raster(PixelSize size) : Raster(size.width, size.height) {}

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

  /// The picture as straight RGBA8; clear texels next to painted ones take their colour.
  platform::Image ToImage() const;

 private:
  int width_, height_;
  std::vector<float> premultiplied_;
};

// Paints shade(p, d) wherever sdf(p) < 0, anti-aliasing the edge from the
// signed distance. With samples > 1 every pixel is split into samples x samples
// sub-pixels, for shading that changes faster than a pixel (facets, hue sweeps)
// or distance fields that are only approximate.
template <typename Sdf, typename ShadeFn>
void Fill(Raster& canvas, const Sdf& sdf, const ShadeFn& shade, int samples = 1) {
  const auto perSide = static_cast<float>(samples);
  const float step = 1.0f / perSide;
  const float weight = 1.0f / static_cast<float>(samples * samples);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const auto px = static_cast<float>(x), py = static_cast<float>(y);
      if (samples == 1) {
        const Vec2 p{px + 0.5f, py + 0.5f};
        const float d = sdf(p);
        const float coverage = Clamp01(0.5f - d);
        if (coverage > 0.0f) canvas.Over(x, y, shade(p, d), coverage);
        continue;
      }
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const Vec2 p{px + (static_cast<float>(sx) + 0.5f) * step,
                       py + (static_cast<float>(sy) + 0.5f) * step};
          const float d = sdf(p);
          const float coverage = Clamp01(0.5f - d * perSide);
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
void FillAll(Raster& canvas, const ShadeFn& shade) {
  Fill(
      canvas, [](Vec2) { return -1.0f; }, [&](Vec2 p, float) { return shade(p); });
}
}  // namespace content::art
