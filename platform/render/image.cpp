/*
 * Builds and edits CPU-side pictures held as one flat byte buffer. Pixel access goes through a
 * single offset calculation that does no bounds check, so the callers test first: plain reads and
 * writes assert, blending skips outside pixels, and block copies clip against both images. All of
 * it relies on rgba holding width * height * 4 bytes, which MakeImage sets up.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// The casts widen before multiplying, so the product is not formed in int. In an image 10 pixels
// wide, (3, 2) gives (2 * 10 + 3) * 4 = 92.
std::size_t Offset(const Image& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
          static_cast<std::size_t>(x)) *
         4;
}

}  // namespace

Image MakeImage(int width, int height) {
  assert(width >= 0 && height >= 0);
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  return image;
}

bool Contains(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

Rgba8 GetPixel(const Image& image, int x, int y) {
  assert(Contains(image, x, y));
  const std::uint8_t* p = image.rgba.data() + Offset(image, x, y);
  return {p[0], p[1], p[2], p[3]};
}

void SetPixel(Image& image, int x, int y, Rgba8 color) {
  assert(Contains(image, x, y));
  std::uint8_t* p = image.rgba.data() + Offset(image, x, y);
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void BlendPixel(Image& image, int x, int y, Rgba8 color) {
  if (!Contains(image, x, y) || color.a == 0) return;
  std::uint8_t* p = image.rgba.data() + Offset(image, x, y);
  // With an opaque source or a clear destination the result is just the source. Past this point
  // color.a is above zero, so out_a can be divided by.
  if (color.a == 255 || p[3] == 0) {
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    return;
  }
  // Straight alpha has to go through premultiplied space and back, otherwise a
  // faint source over a faint destination comes out too dark.
  const float sa = color.a / 255.0f;
  // The destination counts only as far as the source lets it through: red 200 at alpha 128 over
  // opaque red 100 gives about 150.
  const float da = p[3] / 255.0f * (1.0f - sa);
  const float out_a = sa + da;
  const auto channel = [&](std::uint8_t s, std::uint8_t d) {
    const float v = (s * sa + d * da) / out_a;
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  p[0] = channel(color.r, p[0]);
  p[1] = channel(color.g, p[1]);
  p[2] = channel(color.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::clamp(out_a * 255.0f + 0.5f, 0.0f, 255.0f));
}

void CopySubImage(const Image& source, RectInt from, Image& destination, int x, int y) {
  // Clip against the source first, then shift the destination by however much
  // was cut off the left/top so the surviving pixels keep their placement.
  int sx0 = std::max(from.x, 0);
  int sy0 = std::max(from.y, 0);
  int sx1 = std::min(from.x + from.width, source.width);
  int sy1 = std::min(from.y + from.height, source.height);
  int dx = x + (sx0 - from.x);
  int dy = y + (sy0 - from.y);
  // A negative start skips that many source columns: dx = -3 moves sx0 right by 3 and copies to
  // column 0.
  if (dx < 0) {
    sx0 -= dx;
    dx = 0;
  }
  if (dy < 0) {
    sy0 -= dy;
    dy = 0;
  }
  // A start beyond the right or bottom edge leaves negative room, which makes the span empty and
  // returns below.
  sx1 = std::min(sx1, sx0 + (destination.width - dx));
  sy1 = std::min(sy1, sy0 + (destination.height - dy));
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const std::size_t row_bytes = static_cast<std::size_t>(sx1 - sx0) * 4;
  for (int sy = sy0; sy < sy1; ++sy) {
    std::memcpy(destination.rgba.data() + Offset(destination, dx, dy + (sy - sy0)),
                source.rgba.data() + Offset(source, sx0, sy), row_bytes);
  }
}

}  // namespace platform
