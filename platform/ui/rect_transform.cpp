/*
 * Works out where a UI object sits by climbing to the nearest canvas, or to the topmost parent if
 * there is none, then placing each level inside the one above on the way back down. Layout
 * rectangles stay unscaled throughout; scale and offset build up beside them and are applied only
 * when reference() is read. Nothing is cached here, so each query repeats the climb and sees the
 * current field values.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 ScreenOf(const GameObject& object) {
  const Screen* s = object.scene().engine().screen;
  return s ? Vector2{static_cast<float>(s->width), static_cast<float>(s->height)}
           : Vector2{1080, 1920};
}

UIPlacement CanvasRoot(const Canvas& canvas) {
  UIPlacement p;
  p.layout = {0, 0, canvas.size().x, canvas.size().y};
  p.canvas = &canvas;
  return p;
}

}  // namespace

Rect UIPlacement::reference() const {
  return Rect::FromCorners(Mul(layout.min(), scale) + offset,
                           Mul(Vector2{layout.xMax(), layout.yMax()}, scale) + offset);
}

Rect LayoutInParent(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 anchoredPosition, Vector2 sizeDelta) {
  // Along x, in a parent from 0 to 1000 with anchors 0 and 1, pivot 0.5, sizeDelta -40 and no
  // anchoredPosition: the size is 960, the anchor point 500 and the left edge 500 - 480 = 20,
  // which leaves a margin of 20 on both sides.
  const Vector2 lo = parent.min() + Mul(anchorMin, parent.size());
  const Vector2 hi = parent.min() + Mul(anchorMax, parent.size());
  const Vector2 size = (hi - lo) + sizeDelta;
  const Vector2 anchorPoint = lo + Mul(hi - lo, pivot);
  const Vector2 at = anchorPoint + anchoredPosition - Mul(size, pivot);
  return {at.x, at.y, size.x, size.y};
}

UIPlacement PlaceChild(const UIPlacement& parent, const RectTransform* rect, Vector3 localScale) {
  if (!rect) return parent;
  UIPlacement p;
  p.canvas = parent.canvas;
  p.layout = LayoutInParent(parent.layout, rect->anchorMin, rect->anchorMax, rect->pivot,
                            rect->anchoredPosition, rect->sizeDelta);
  // Own scale k about the pivot point P, then the parent's mapping:
  // p -> (P + (p - P) k) s + t = p (k s) + (P (1 - k) s + t).
  const Vector2 k{localScale.x, localScale.y};
  const Vector2 pivotPoint = p.layout.min() + Mul(p.layout.size(), rect->pivot);
  p.scale = Mul(k, parent.scale);
  // A pivot point at 500 with k = 2 under an unscaled parent gives offset -500, so the pivot maps
  // to 500 * 2 - 500 = 500 and stays put.
  p.offset = Mul(Mul(pivotPoint, Vector2{1 - k.x, 1 - k.y}), parent.scale) + parent.offset;
  return p;
}

UIPlacement PlacementOf(const GameObject& object) {
  // Tested before the parent, so the climb ends here: a canvas object's own RectTransform, local
  // scale and parents have no effect on its placement.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return CanvasRoot(*canvas);
  UIPlacement parent;
  if (object.parent()) {
    parent = PlacementOf(*object.parent());
  } else {
    const Vector2 screen = ScreenOf(object);
    parent.layout = {0, 0, screen.x, screen.y};
  }
  return PlaceChild(parent, object.GetComponent<RectTransform>(), object.transform().localScale());
}

Rect ScreenRectOf(const UIPlacement& placement, Vector2 screenSize) {
  const Rect r = placement.reference();
  if (placement.canvas) return placement.canvas->ReferenceToScreen(r);
  return {r.x, screenSize.y - r.yMax(), r.width, r.height};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::AnchorAt(Vector2 anchor, Vector2 size, Vector2 position) {
  // Equal anchors span nothing, so sizeDelta alone becomes the size.
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

UIPlacement RectTransform::placement() const { return PlacementOf(gameObject()); }

Rect RectTransform::referenceRect() const { return placement().reference(); }

Rect RectTransform::screenRect() const { return ScreenRectOf(placement(), ScreenOf(gameObject())); }

const Canvas* RectTransform::canvas() const { return placement().canvas; }

}  // namespace platform
