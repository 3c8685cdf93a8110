/*
 * Converts between a canvas's reference pixels (y up) and screen pixels (y down) using one uniform
 * scale. That scale is recomputed from the engine's screen on each call, so a resize needs no
 * notification. Enabling a canvas registers it for drawing and hit testing, and disabling it takes
 * it out.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_events.h"

namespace platform {

float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution) {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

Vector2 Canvas::screenSize() const {
  const Screen* s = engine().screen;
  return s ? Vector2{static_cast<float>(s->width), static_cast<float>(s->height)}
           : referenceResolution;
}

float Canvas::pixelsPerPoint() const {
  const Screen* s = engine().screen;
  return s && s->pixelsPerPoint > 0 ? s->pixelsPerPoint : 1.0f;
}

float Canvas::scaleFactor() const { return CanvasScaleFactor(screenSize(), referenceResolution); }

Vector2 Canvas::size() const {
  const float f = scaleFactor();
  // A 1080 x 2400 screen with a 1080 x 1920 reference has scale min(1, 1.25) = 1, so the canvas is
  // 1080 x 2400.
  return f > 0 ? screenSize() / f : referenceResolution;
}

Rect Canvas::ReferenceToScreen(const Rect& r) const {
  const float f = scaleFactor();
  const float h = screenSize().y;
  // The top edge is yMax in y-up space. On a 960-high screen at scale 0.5, y 100 with height 200
  // gives 960 - 300 * 0.5 = 810.
  return {r.x * f, h - r.yMax() * f, r.width * f, r.height * f};
}

Vector2 Canvas::ScreenToReference(Vector2 p) const {
  const float f = scaleFactor();
  if (f <= 0) return p;
  return {p.x / f, (screenSize().y - p.y) / f};
}

void Canvas::OnEnable() {
  scene().System<CanvasRegistry>().Add(*this);
  // A canvas can catch taps with its images alone, buttons or not.
  scene().System<UIEvents>();
}

void Canvas::OnDisable() { scene().System<CanvasRegistry>().Remove(*this); }

}  // namespace platform
