#pragma once

#include "platform/core/vec.h"

namespace platform {

/// An axis-aligned rectangle of real coordinates: x, y is the corner with the
/// smallest coordinates (bottom-left in world space, top-left in screen space).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  /// The far edges: x + width and y + height.
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  /// The corner with the smallest coordinates.
  constexpr Vector2 min() const { return {x, y}; }
  /// Width and height.
  constexpr Vector2 size() const { return {width, height}; }
  /// The middle point.
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True for a point inside, the low edges included and the high edges not.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }
  /// True when the two rectangles share some area.
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  /// The rectangle with corners a and b in any order.
  static Rect FromCorners(Vector2 a, Vector2 b);
};

}  // namespace platform
