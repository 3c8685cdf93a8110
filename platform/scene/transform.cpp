/*
 * Works out world position and scale on demand: a read climbs the parents and caches the poses it
 * learns, and a move drops the cached poses of the object and its descendants.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

namespace {
// A zero divisor gives 0, so an axis flattened by zero scale maps back to 0, not infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 Divide(Vector3 a, Vector3 b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::LearnWorldPose() const {
  if (const Transform* p = parent()) {
    const Pose& up = p->WorldPose();
    // A parent at x = 10 with scale 2 puts local x = 3 at 16.
    world_ = {up.position + Scale(up.scale, localPosition_), Scale(up.scale, localScale_)};
  } else {
    world_ = {localPosition_, localScale_};
  }
  worldKnown_ = true;
}

void Transform::ForgetWorldPose() {
  // Cleared before the watcher is told, so a read from inside that call learns the new place.
  worldKnown_ = false;
  if (watcher_) watcher_->PlaceForgotten();
  for (GameObject* child : owner_.children()) child->transform().Moved();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose& pose = WorldPose();
  return pose.position + Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose& pose = WorldPose();
  return Divide(world - pose.position, pose.scale);
}

}  // namespace platform
