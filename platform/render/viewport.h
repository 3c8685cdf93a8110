#pragma once

#include "platform/core/vec.h"
#include "platform/render/image.h"

namespace platform {

/// Where a game's picture goes in a drawable of `width` x `height` pixels: all of it when it is no
/// wider than `widestAspect` (width over height), else the widest rectangle of that shape and the
/// full height, centred, with the drawable's background showing on either side. A `widestAspect`
/// of 0 or below always gives all of it.
RectInt FitViewport(int width, int height, float widestAspect);

/// A point in drawable pixels (top-left origin) as the same point in the viewport's pixels; a
/// point beside the viewport lands outside 0..width.
Vector2 IntoViewport(Vector2 drawable, const RectInt& viewport);

}  // namespace platform
