/*
 * Works out which texels of a sprite land on which screen rectangle: clipping for fills, nine
 * parts for sliced images and centring for kept proportions. It is plain geometry: each function
 * takes rectangles by value or const reference, returns new ones and keeps no state. A cut pairs a
 * whole-texel region with a screen rectangle in floats, and the two must change together or the
 * picture is squeezed.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace platform {

ImageCut CutImage(const Rect& screen, RectInt region, ImageType type, FillMethod method,
                  FillOrigin origin, float fillAmount) {
  if (type != ImageType::Filled) return {screen, region};
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  ImageCut cut{screen, region};
  if (method == FillMethod::Horizontal) {
    // Rounding to whole texels first and taking the screen width from them keeps the drawn texel
    // size constant: 10 texels over 200 pixels at 0.33 keep 3 texels and 60 pixels, not 66.
    const int kept = static_cast<int>(std::lround(static_cast<float>(region.width) * amount));
    const float w = region.width > 0
                        ? screen.width * static_cast<float>(kept) / static_cast<float>(region.width)
                        : 0.0f;
    cut.region.width = kept;
    cut.screen.width = w;
    if (origin == FillOrigin::End) {
      // Both left edges move by the part dropped: in the example above, from x = 0, the cut starts
      // at texel 7 and pixel 140.
      cut.region.x = region.x + region.width - kept;
      cut.screen.x = screen.xMax() - w;
    }
  } else {
    const int kept = static_cast<int>(std::lround(static_cast<float>(region.height) * amount));
    const float h = region.height > 0 ? screen.height * static_cast<float>(kept) /
                                            static_cast<float>(region.height)
                                      : 0.0f;
    cut.region.height = kept;
    cut.screen.height = h;
    // Screen and texture rows both run downward, so filling from the bottom
    // keeps the last rows of each.
    if (origin == FillOrigin::Start) {
      cut.region.y = region.y + region.height - kept;
      cut.screen.y = screen.yMax() - h;
    }
  }
  return cut;
}

std::array<ImageCut, 9> SliceImage(const Rect& screen, RectInt region, int borderTexels,
                                   float borderPixels) {
  std::array<ImageCut, 9> parts{};
  // Half the shorter side is the limit, so opposite borders never overlap: a region 9 texels high
  // allows a border of 4 and leaves a middle of 1.
  const int texels = std::clamp(borderTexels, 0, std::min(region.width, region.height) / 2);
  if (texels == 0 || borderPixels <= 0) {
    // Index 4 is the middle part; with no border it carries the whole picture, stretched, and the
    // other eight stay empty.
    parts[4] = {screen, region};
    return parts;
  }
  // A rectangle 30 pixels high with a border of 20 gets 15, on both axes; its middle row then has
  // no height and is emptied in the loop.
  const float pixels = std::min({borderPixels, screen.width * 0.5f, screen.height * 0.5f});
  // Column and row edges, on screen and in the texture: outer, inner, inner, outer.
  const std::array<float, 4> xs{screen.x, screen.x + pixels, screen.xMax() - pixels, screen.xMax()};
  const std::array<float, 4> ys{screen.y, screen.y + pixels, screen.yMax() - pixels, screen.yMax()};
  const std::array<int, 4> us{region.x, region.x + texels, region.x + region.width - texels,
                              region.x + region.width};
  const std::array<int, 4> vs{region.y, region.y + texels, region.y + region.height - texels,
                              region.y + region.height};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      ImageCut& part = parts[row * 3 + col];
      part.screen = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      part.region = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      if (part.screen.width <= 0 || part.screen.height <= 0 || part.region.width <= 0 ||
          part.region.height <= 0) {
        // Clears both rectangles, so a part flat in one direction keeps no leftover extent in the
        // other.
        part = {};
      }
    }
  }
  return parts;
}

Rect FitAspect(const Rect& screen, RectInt region) {
  if (region.width <= 0 || region.height <= 0 || screen.width <= 0 || screen.height <= 0)
    return screen;
  const auto width = static_cast<float>(region.width);
  const auto height = static_cast<float>(region.height);
  // The tighter side sets the scale: 100 x 50 texels in 300 x 300 pixels give min(3, 6) = 3, so
  // 300 x 150, moved down by 75.
  const float s = std::min(screen.width / width, screen.height / height);
  const float w = width * s, h = height * s;
  return {screen.x + (screen.width - w) * 0.5f, screen.y + (screen.height - h) * 0.5f, w, h};
}

}  // namespace platform
