#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace platform {

/// The scale from a layout's reference pixels to the screen's: the largest
/// that shows the whole reference area, min(screenW / refW, screenH / refH).
/// The short side of the screen matches the reference and the long side gets
/// extra room, so a portrait HUD is never cropped nor stretched, and text
/// keeps its proportions on a wide desktop window as on a tall phone.
float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution);

/// The root of a HUD: covers the whole screen and lays out the RectTransforms
/// below it in reference pixels (y up, origin at the bottom-left). Canvases
/// draw after the world, lowest sorting order first, and the top one gets taps first.
class Canvas : public Component {
 public:
  /// A canvas at sorting order 0 with a 1080 x 1920 reference.
  Canvas() = default;

  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};

  /// Screen pixels per reference pixel for the current screen.
  float scaleFactor() const;
  /// The canvas size in reference pixels: the screen size over the scale factor.
  Vector2 size() const;
  /// The screen size in pixels, from the engine.
  Vector2 screenSize() const;
  /// Screen pixels per point (the page's CSS pixel), from the engine.
  float pixelsPerPoint() const;
  /// A rectangle in reference pixels (y up) as screen pixels (top-left origin, y down).
  Rect ReferenceToScreen(const Rect& reference) const;
  /// A screen point (top-left origin, y down) in reference pixels (y up).
  Vector2 ScreenToReference(Vector2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
