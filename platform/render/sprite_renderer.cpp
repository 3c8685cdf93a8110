#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/scene/game_object.h"

namespace platform {

Vector2 SpriteRenderer::worldSize() const {
  const Vector2 size = sprite.size();
  const Vector3 scale = transform().lossyScale();
  return {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
}

Rect SpriteRenderer::worldRect() const {
  const Vector2 size = worldSize();
  const Vector3 scale = transform().lossyScale();
  // A negative scale mirrors the pivot as well, as it would any child offset.
  const float px = scale.x < 0 ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  const float py = scale.y < 0 ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  const Vector2 at = transform().position().xy() + offset;
  return {at.x - size.x * px, at.y - size.y * py, size.x, size.y};
}

}  // namespace platform
