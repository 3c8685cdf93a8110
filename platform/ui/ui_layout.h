#pragma once

#include <vector>

#include "platform/render/rect.h"

namespace platform {

class Canvas;
class GameObject;
class UIImage;
class UIText;
class Button;

/// One object of a canvas as it is drawn and tapped this frame.
struct UIElement {
  GameObject* object = nullptr;
  /// Screen pixels, top-left origin, y down.
  Rect screenRect;
  /// Where a tap counts, in screen pixels: the screen rectangle, grown for a
  /// button to its touch target (TouchTarget).
  Rect touchRect;
  /// Screen pixels per reference pixel, canvas scale and Transform scales
  /// included (vertical), for sizing text.
  float pixelScale = 1;
  /// Enabled components of the object, or null.
  UIImage* image = nullptr;
  UIText* text = nullptr;
  Button* button = nullptr;
};

/// The active objects of a canvas with an enabled image, text or button, in
/// draw order: a parent before its children, siblings in order. A canvas
/// further down is a layer of its own and is left out with everything below it.
std::vector<UIElement> CollectElements(const Canvas& canvas);

}  // namespace platform
