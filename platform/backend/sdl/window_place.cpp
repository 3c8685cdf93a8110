/*
 * Chooses the rectangle a window opens at: a stored place is kept if it is big enough and fits a
 * display, and otherwise a centred window of the wanted shape is worked out from the first area
 * available.
 */
#include "platform/backend/sdl/window_place.h"

#include <algorithm>

namespace platform {

namespace {

// 64-bit sums: a hand-edited store may hold coordinates near the ends of an int.
bool Holds(const RectInt& outer, const RectInt& inner) {
  const long long x = inner.x, y = inner.y;
  return x >= outer.x && y >= outer.y &&
         x + inner.width <= static_cast<long long>(outer.x) + outer.width &&
         y + inner.height <= static_cast<long long>(outer.y) + outer.height;
}

}  // namespace

RectInt DefaultWindowPlace(const RectInt& usable, const WindowShape& shape) {
  // A zero or negative side would break the divisions below.
  const int unitW = std::max(shape.width, 1), unitH = std::max(shape.height, 1);
  const auto share = [&](int length) {
    return static_cast<int>(static_cast<long long>(length) * shape.displayPercent / 100);
  };
  // Whole units keep the shape exact, so a 9:16 game fills its window edge to edge.
  const int units =
      std::max(1, std::min(share(usable.width) / unitW, share(usable.height) / unitH));
  // A usable area of 1920x1080 at 90 percent with shape 9:16 allows min(1728 / 9, 972 / 16) = 60
  // units: 540x960, placed 690 across and 60 down.
  const int w = units * unitW, h = units * unitH;
  return {usable.x + (usable.width - w) / 2, usable.y + (usable.height - h) / 2, w, h};
}

RectInt ChooseWindowPlace(const std::optional<RectInt>& stored,
                          const std::vector<RectInt>& displays, const std::vector<RectInt>& usable,
                          const WindowShape& shape) {
  if (stored && stored->width >= kSmallestWindow && stored->height >= kSmallestWindow) {
    // A place that straddles two displays is refused, since one display must hold all of it.
    if (displays.empty() || std::any_of(displays.begin(), displays.end(),
                                        [&](const RectInt& d) { return Holds(d, *stored); })) {
      return *stored;
    }
  }
  if (!usable.empty()) return DefaultWindowPlace(usable.front(), shape);
  if (!displays.empty()) return DefaultWindowPlace(displays.front(), shape);
  return {0, 0, shape.width * 60, shape.height * 60};
}

}  // namespace platform
