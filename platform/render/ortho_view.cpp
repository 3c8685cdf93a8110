/*
 * Converts between world units and screen pixels using one shared scale, flipping y on the way
 * because the two spaces run in opposite vertical directions.
 */
#include "platform/render/ortho_view.h"

namespace platform {

float OrthoView::pixelsPerUnit() const {
  return halfHeight > 0 ? static_cast<float>(screenHeight) / (2.0f * halfHeight) : 0.0f;
}

float OrthoView::aspect() const {
  return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight)
                          : 1.0f;
}

Vector2 OrthoView::WorldToScreen(Vector2 world) const {
  const float ppu = pixelsPerUnit();
  // With the default size the scale is 192, so a point one unit right of and above the centre
  // lands at (732, 768).
  return {(world.x - center.x) * ppu + static_cast<float>(screenWidth) * 0.5f,
          static_cast<float>(screenHeight) * 0.5f - (world.y - center.y) * ppu};
}

Vector2 OrthoView::ScreenToWorld(Vector2 screen) const {
  const float ppu = pixelsPerUnit();
  // Without a usable scale every screen point maps to the centre, which also makes visibleWorld
  // empty.
  if (ppu <= 0) return center;
  return {center.x + (screen.x - static_cast<float>(screenWidth) * 0.5f) / ppu,
          center.y + (static_cast<float>(screenHeight) * 0.5f - screen.y) / ppu};
}

Rect OrthoView::visibleWorld() const {
  // The screen's top-left has the larger world y, so FromCorners must sort the corners.
  return Rect::FromCorners(
      ScreenToWorld({0, 0}),
      ScreenToWorld({static_cast<float>(screenWidth), static_cast<float>(screenHeight)}));
}

Rect OrthoView::WorldToScreenRect(const Rect& world) const {
  return Rect::FromCorners(WorldToScreen(world.min()), WorldToScreen({world.xMax(), world.yMax()}));
}

}  // namespace platform
