#pragma once

#include "platform/core/vec.h"

namespace platform {

class GameObject;

/// Told when a watched transform's world place is forgotten: it or something above it moved or
/// was scaled. Told once each time the place goes from known to forgotten, so a watcher that
/// reads the place (which learns it again) after each telling hears of every later move.
class PlaceWatcher {
 public:
  virtual void PlaceForgotten() = 0;

 protected:
  ~PlaceWatcher() = default;
};

/// Placement of an object: local position and scale relative to its parent.
/// There is no rotation; the world position is the parents' positions plus
/// the local position scaled by the parents' scales.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }

  /// World position, through every parent.
  Vector3 position() const { return WorldPose().position; }
  /// Moves the object so that its world position is `p`.
  void SetPosition(Vector3 p);
  /// The product of this scale and all the parents' scales.
  Vector3 lossyScale() const { return WorldPose().scale; }

  Transform* parent() const;
  GameObject& gameObject() const { return owner_; }

  /// The one watcher of this transform's moves (not owned), or none.
  void Watch(PlaceWatcher* watcher) { watcher_ = watcher; }

  /// Maps a point from this object's local space to world space (and back).
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;  // a change of parent moves the object too
  struct Pose {
    Vector3 position;
    Vector3 scale;
  };
  /// World position and scale together, worked out again only after a change here or above.
  const Pose& WorldPose() const {
    if (!worldKnown_) LearnWorldPose();
    return world_;
  }
  void LearnWorldPose() const;
  /// Forgets the world place of this object and everything below it; called by every change of
  /// a local place or scale, and by the object's change of parent.
  void Moved() {
    if (worldKnown_) ForgetWorldPose();
  }
  void ForgetWorldPose();

  GameObject& owner_;
  Vector3 localPosition_{};
  Vector3 localScale_ = Vector3::One();
  // Physics reads every body's world place every step, and a bead's place is a walk up its
  // parents; most of them have not moved since the last read. An object whose world place is
  // known has parents whose places are known too, so a change stops forgetting below it at the
  // first object that already forgot.
  mutable Pose world_{};
  mutable bool worldKnown_ = false;
  PlaceWatcher* watcher_ = nullptr;
};

}  // namespace platform
