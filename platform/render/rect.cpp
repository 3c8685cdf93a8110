/*
 * Builds a rectangle from two opposite corners, ordering each axis separately so sizes come out
 * non-negative.
 */
#include "platform/render/rect.h"

#include <algorithm>

namespace platform {

Rect Rect::FromCorners(Vector2 a, Vector2 b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace platform
