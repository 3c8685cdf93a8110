/*
 * Limits how wide the picture gets in a drawable and shifts points into that picture's pixels.
 */
#include "platform/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace platform {

RectInt FitViewport(int width, int height, float widestAspect) {
  // Returning here also keeps the clamp's upper bound at 1 or more.
  if (widestAspect <= 0 || width <= 0 || height <= 0) return {0, 0, width, height};
  const auto widest = static_cast<int>(std::lround(static_cast<float>(height) * widestAspect));
  const int w = std::clamp(widest, 1, width);
  // 2000 x 1000 at 1.5 gives w = 1500 and x = 250; an odd leftover pixel goes to the right.
  return {(width - w) / 2, 0, w, height};
}

Vector2 IntoViewport(Vector2 drawable, const RectInt& viewport) {
  return {drawable.x - static_cast<float>(viewport.x), drawable.y - static_cast<float>(viewport.y)};
}

}  // namespace platform
