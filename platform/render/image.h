#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// An axis-aligned rectangle of whole pixels; x, y is the top-left corner.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;

  friend bool operator==(const RectInt&, const RectInt&) = default;
};

/// One straight (non-premultiplied) RGBA8 pixel.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// A CPU-side picture: straight RGBA8, row-major, top row first, no row
/// padding, so rgba.size() == width * height * 4.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Returns a width x height image with every pixel transparent black.
Image MakeImage(int width, int height);

/// True when x, y names a pixel of the image.
bool Contains(const Image& image, int x, int y);

/// Reads the pixel at x, y, which must lie inside the image.
Rgba8 GetPixel(const Image& image, int x, int y);

/// Overwrites the pixel at x, y, which must lie inside the image.
void SetPixel(Image& image, int x, int y, Rgba8 color);

/// Composites color over the pixel at x, y with the "over" operator on straight alpha; no-op
/// outside the image.
void BlendPixel(Image& image, int x, int y, Rgba8 color);

/// Copies the from rectangle of source into destination with its top-left at x, y, replacing
/// pixels; both sides are clipped.
void CopySubImage(const Image& source, RectInt from, Image& destination, int x, int y);

}  // namespace platform
