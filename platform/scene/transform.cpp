/*
 * World values are worked out on each call by recursing up the owner's parents, with nothing
 * cached, so moving or scaling a parent shows in its children at once.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

namespace {
// An axis scaled to zero has no inverse; giving 0 there keeps a division by zero from putting
// infinity or NaN into a stored local position.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 Divide(Vector3 a, Vector3 b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // With a parent at x = 10 and world scale 2, world x = 16 is stored as (16 - 10) / 2 = 3.
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Divide(world - position(), lossyScale());
}

}  // namespace platform
