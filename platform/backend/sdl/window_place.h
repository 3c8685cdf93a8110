#pragma once

#include <optional>
#include <vector>

#include "platform/render/image.h"

namespace platform {

/// A window's shape and how much of a display it may take when it opens.
struct WindowShape {
  int width = 9;
  int height = 16;
  /// The share of the display's usable area, each way and in percent, the window may fill.
  int displayPercent = 90;
};

/// The window on a display whose usable area (without panels and docks) is `usable`: the largest
/// size of exactly `shape` that fits `shape.displayPercent` of it each way, centred in it.
RectInt DefaultWindowPlace(const RectInt& usable, const WindowShape& shape);

/// A window smaller than this either way is not worth reopening at.
inline constexpr int kSmallestWindow = 120;

/// Where the window opens: `stored` when it is at least kSmallestWindow each way and lies wholly on
/// one of `displays` (their whole areas), else the default on the first display's usable area
/// (`usable`, in the same order). With no display at all, `stored` or else the shape at 60 pixels
/// a unit at the origin.
RectInt ChooseWindowPlace(const std::optional<RectInt>& stored,
                          const std::vector<RectInt>& displays, const std::vector<RectInt>& usable,
                          const WindowShape& shape);

}  // namespace platform
