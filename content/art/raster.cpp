#include "content/art/raster.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace content::art {
namespace {

// Bilinear filtering mixes the colour of clear texels into the edge, so a
// clear texel left black would draw a dark fringe around every sprite when
// scaled. Give the clear texels near the edge their neighbours' colour
// instead; alpha stays zero.
void BleedColour(platform::Image& image, std::vector<bool>& painted) {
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

}  // namespace

platform::Image Raster::ToImage() const {
  platform::Image image = platform::MakeImage(width_, height_);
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

}  // namespace content::art
