#pragma once

#include "platform/core/vec.h"
#include "platform/render/rect.h"

namespace platform {

/// What an orthographic camera sees, as plain numbers: the world point at the
/// screen's centre, half the view height in world units and the screen size.
/// World space has y up; screen pixels have the origin at the top-left and y
/// down, with pixel (i, j) covering [i, i+1) x [j, j+1).
struct OrthoView {
  Vector2 center;
  float halfHeight = 5;
  int screenWidth = 1080;
  int screenHeight = 1920;

  /// Screen pixels per world unit (the same on both axes).
  float pixelsPerUnit() const;
  /// Width over height of the screen; 1 for an empty screen.
  float aspect() const;
  /// The screen point (pixels, top-left origin) where a world point shows.
  Vector2 WorldToScreen(Vector2 world) const;
  /// The world point that shows at a screen point.
  Vector2 ScreenToWorld(Vector2 screen) const;
  /// The world rectangle the screen shows.
  Rect visibleWorld() const;
  /// A world rectangle as the screen rectangle it covers.
  Rect WorldToScreenRect(const Rect& world) const;
};

}  // namespace platform
