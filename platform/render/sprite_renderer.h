#pragma once

#include "platform/core/color.h"
#include "platform/render/rect.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

/// Draws a sprite in the world, its pivot at the transform's world position,
/// scaled by the transform's lossy scale and multiplied by a colour.
class SpriteRenderer : public Renderer {
 public:
  /// A renderer with no sprite yet.
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  Sprite sprite;
  /// Multiplies the sprite's pixels; alpha fades it.
  Color color = Color::White();
  /// Mirror the picture around the pivot's vertical (or horizontal) line.
  bool flipX = false;
  bool flipY = false;
  /// Moves the picture this far from its pivot point, in world units, leaving the object where
  /// it is: a shake that is looks alone, so what reads the object's place (a collider, a bead's
  /// start) never sees it.
  Vector2 offset;

  /// Size in world units: the sprite's size times the lossy scale (absolute).
  Vector2 worldSize() const;
  /// The world rectangle the sprite covers.
  Rect worldRect() const;
};

}  // namespace platform
