#pragma once

#include "platform/core/vec.h"

namespace platform {

class GameObject;

/// Placement of an object: local position and scale relative to its parent.
/// There is no rotation; the world position is the parents' positions plus
/// the local position scaled by the parents' scales.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  /// World position, through every parent.
  Vector3 position() const;
  /// Moves the object so that its world position is `p`.
  void SetPosition(Vector3 p);
  /// The product of this scale and all the parents' scales.
  Vector3 lossyScale() const;

  Transform* parent() const;
  GameObject& gameObject() const { return owner_; }

  /// Maps a point from this object's local space to world space (and back).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  struct Pose {
    Vector3 position;
    Vector3 scale;
  };
  /// World position and scale together.
  Pose WorldPose() const;

  GameObject& owner_;
  Vector3 localPosition_{};
  Vector3 localScale_ = Vector3::One();
};

}  // namespace platform
