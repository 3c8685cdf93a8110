#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

namespace {
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 Divide(Vector3 a, Vector3 b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform::Pose Transform::WorldPose() const {
  const Transform* p = parent();
  if (!p) return {localPosition_, localScale_};
  // One walk up the parents for both: asking each for its position and its scale apart walks
  // the rest of the chain again at every step.
  const Pose up = p->WorldPose();
  return {up.position + Scale(up.scale, localPosition_), Scale(up.scale, localScale_)};
}

Vector3 Transform::position() const { return WorldPose().position; }

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose pose = WorldPose();
  return pose.position + Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose pose = WorldPose();
  return Divide(world - pose.position, pose.scale);
}

}  // namespace platform
