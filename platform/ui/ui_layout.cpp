/*
 * Flattens the object tree under a canvas into a list of elements with screen rectangles. The
 * screen size and scales are read once, then a depth-first walk derives each child's placement
 * from its parent's.
 */
#include "platform/ui/ui_layout.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace platform {

namespace {

template <typename T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

struct Frame {
  Vector2 screen;
  float canvasScale = 1;
  float pixelsPerPoint = 1;
};

void Collect(const GameObject& object, const UIPlacement& placement, const Frame& frame,
             std::vector<UIElement>& out) {
  UIElement e;
  e.image = Enabled<UIImage>(object);
  e.text = Enabled<UIText>(object);
  e.button = Enabled<Button>(object);
  // An object with none of the three adds no element, but its children are still visited and
  // placed relative to it.
  if (e.image || e.text || e.button) {
    e.object = const_cast<GameObject*>(&object);
    e.screenRect = ScreenRectOf(placement, frame.screen);
    e.touchRect = e.button
                      ? TouchTarget(e.screenRect, e.button->minTouchPoints * frame.pixelsPerPoint,
                                    frame.screen)
                      : e.screenRect;
    // A canvas scale of 2 with a vertical placement scale of 0.5 gives 1.
    e.pixelScale = frame.canvasScale * placement.scale.y;
    out.push_back(e);
  }
  for (GameObject* child : object.children()) {
    // The object's own flag is enough here, since the walk never descends below an inactive
    // object.
    if (!child->activeSelf() || child->destroyRequested() || child->GetComponent<Canvas>())
      continue;
    Collect(*child,
            PlaceChild(placement, child->GetComponent<RectTransform>(),
                       child->transform().localScale()),
            frame, out);
  }
}

}  // namespace

std::vector<UIElement> CollectElements(const Canvas& canvas) {
  std::vector<UIElement> out;
  const GameObject& root = canvas.gameObject();
  // Also covers inactive ancestors of the canvas, which the walk never visits.
  if (!root.activeInHierarchy()) return out;
  const Frame frame{canvas.screenSize(), canvas.scaleFactor(), canvas.pixelsPerPoint()};
  Collect(root, PlacementOf(root), frame, out);
  return out;
}

}  // namespace platform
