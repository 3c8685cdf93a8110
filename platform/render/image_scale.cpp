/*
 * Resamples a rectangle of an image in two passes, horizontal then vertical, with the weights for
 * each axis worked out once beforehand. The first pass turns source bytes into premultiplied
 * floats, one row per region row at the output width. The second blends those rows and divides the
 * alpha back out. Rounding to bytes happens only at the very end, so the passes do not add up
 * rounding errors.
 */
#include "platform/render/image_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// The taps of one output index along one axis: the first source index and
// the normalised weights from there on.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Expects both lengths to be above zero; ScaleRegion checks that before calling.
std::vector<Taps> MakeTaps(int sourceLength, int outputLength) {
  std::vector<Taps> all(static_cast<std::size_t>(outputLength));
  const float step = static_cast<float>(sourceLength) / static_cast<float>(outputLength);
  // The radius is never below one texel, so enlarging still blends neighbouring texels instead of
  // leaving gaps.
  const float radius = std::max(1.0f, step);
  for (int o = 0; o < outputLength; ++o) {
    // Pixel centres sit at half steps, hence the two 0.5 terms. Shrinking 4 texels to 2 gives step
    // 2 and, for output 0, centre 0.5 and taps 0 to 2 with raw weights 0.75, 0.75 and 0.25.
    const float centre = (static_cast<float>(o) + 0.5f) * step - 0.5f;
    const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)) + 1);
    const int hi = std::min(sourceLength - 1, static_cast<int>(std::ceil(centre + radius)) - 1);
    Taps& t = all[static_cast<std::size_t>(o)];
    t.first = lo;
    float sum = 0;
    for (int i = lo; i <= hi; ++i) {
      const float w = std::max(0.0f, 1.0f - std::abs(static_cast<float>(i) - centre) / radius);
      t.weights.push_back(w);
      sum += w;
    }
    if (sum <= 0) {
      // The centre lies past an edge: take the nearest texel.
      t.first = std::clamp(static_cast<int>(std::lround(centre)), 0, sourceLength - 1);
      t.weights.assign(1, 1.0f);
      continue;
    }
    // Taps cut off at an edge leave a smaller sum, so dividing by it keeps borders from fading.
    for (float& w : t.weights) w /= sum;
  }
  return all;
}

}  // namespace

Image ScaleRegion(const Image& source, RectInt region, int width, int height) {
  // Only the right and bottom are clipped; a negative x or y instead yields a clear image of the
  // requested size.
  region.width = std::min(region.width, source.width - region.x);
  region.height = std::min(region.height, source.height - region.y);
  if (width <= 0 || height <= 0 || region.width <= 0 || region.height <= 0 || region.x < 0 ||
      region.y < 0) {
    return MakeImage(std::max(width, 0), std::max(height, 0));
  }
  const std::vector<Taps> across = MakeTaps(region.width, width);
  const std::vector<Taps> down = MakeTaps(region.height, height);

  // Rows first: region.height rows of `width` premultiplied pixels.
  std::vector<float> rows(static_cast<std::size_t>(region.height) * width * 4, 0.0f);
  for (int y = 0; y < region.height; ++y) {
    const std::uint8_t* line =
        source.rgba.data() + (static_cast<std::size_t>(region.y + y) * source.width + region.x) * 4;
    float* out = rows.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      const Taps& t = across[static_cast<std::size_t>(x)];
      float r = 0, g = 0, b = 0, a = 0;
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::uint8_t* p = line + (static_cast<std::size_t>(t.first) + k) * 4;
        // Colour is weighted by alpha as a byte value, so sums reach 255 * 255 until the final
        // division by a brings them back to 0..255.
        const float wa = t.weights[k] * p[3];
        r += p[0] * wa, g += p[1] * wa, b += p[2] * wa, a += wa;
      }
      float* o = out + static_cast<std::size_t>(x) * 4;
      o[0] = r, o[1] = g, o[2] = b, o[3] = a;
    }
  }

  Image scaled = MakeImage(width, height);
  for (int y = 0; y < height; ++y) {
    const Taps& t = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        // Tap indices count from the region's top, as rows holds only the region's own lines.
        const float* p = rows.data() + ((static_cast<std::size_t>(t.first) + k) * width + x) * 4;
        const float w = t.weights[k];
        r += p[0] * w, g += p[1] * w, b += p[2] * w, a += p[3] * w;
      }
      std::uint8_t* o = scaled.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      // Skipping here also keeps the divisions below from dividing by zero.
      if (a <= 0) continue;  // stays clear black
      const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      };
      o[0] = channel(r / a), o[1] = channel(g / a), o[2] = channel(b / a), o[3] = channel(a);
    }
  }
  return scaled;
}

}  // namespace platform
