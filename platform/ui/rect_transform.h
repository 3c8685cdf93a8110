#pragma once

#include "platform/core/vec.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace platform {

class Canvas;
class GameObject;

/// Where a UI object's rectangle sits, in its canvas's reference pixels
/// (y up, origin at the canvas's bottom-left). `layout` is the rectangle
/// before any Transform scale; the mapping reference = layout * scale + offset
/// carries this object's and its parents' local scales, each around its
/// own pivot, so a pulsing counter grows in place with its children.
struct UIPlacement {
  Rect layout;
  Vector2 scale{1, 1};
  Vector2 offset;
  const Canvas* canvas = nullptr;

  /// The layout rectangle as the canvas sees it, scales applied.
  Rect reference() const;
};

/// The rectangle of a child laid out in `parent` (both in the same space, y
/// up): the anchors pick a point or stretch a span of the parent (0..1),
/// `sizeDelta` adds to that span, and `anchoredPosition` is the offset of the
/// pivot from the anchors' pivot-weighted point.
Rect LayoutInParent(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 anchoredPosition, Vector2 sizeDelta);

/// Layout of a UI object under a canvas. Children nest in their parent's
/// rectangle; an object in between without a RectTransform passes its
/// parent's rectangle through.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  /// Fills the parent's rectangle exactly.
  void Stretch();
  /// Anchors at one point of the parent (0..1) with a fixed size.
  void AnchorAt(Vector2 anchor, Vector2 size, Vector2 position = {});

  /// The placement through every parent up to the canvas.
  UIPlacement placement() const;
  /// The rectangle in canvas reference pixels, y up, scales applied.
  Rect referenceRect() const;
  /// The rectangle in screen pixels, top-left origin, y down, as Input reports touches.
  Rect screenRect() const;
  /// The canvas laying this object out (the nearest at or above it), or null.
  const Canvas* canvas() const;
};

/// The placement of any object of a UI hierarchy: a canvas's own object
/// covers the canvas; below one without a RectTransform the parent's carries
/// through; with no canvas above, the screen is the canvas at scale 1.
UIPlacement PlacementOf(const GameObject& object);
/// The placement of a child with `rect` (null: passes through) inside `parent`.
UIPlacement PlaceChild(const UIPlacement& parent, const RectTransform* rect, Vector3 localScale);
/// A placement's rectangle in screen pixels (top-left origin, y down).
Rect ScreenRectOf(const UIPlacement& placement, Vector2 screenSize);

}  // namespace platform
