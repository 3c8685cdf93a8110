#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace platform {

struct PhysicsBody;

/// A collider's creation data; every field can also be changed later.
struct ColliderSettings {
  /// Local units of the object: scaled by the transform's lossy scale.
  Vector2 size{1.0f, 1.0f};
  /// Centre of the box from the object's position, in local units.
  Vector2 offset{};
  /// A trigger is found by queries but nothing collides with it.
  bool isTrigger = false;
  float friction = 0.4f;
  /// Zero: landings never bounce.
  float restitution = 0.0f;
  /// Kilograms per square world unit; used only by a body whose mass is
  /// derived from its colliders.
  float density = 1.0f;
};

/// An axis-aligned box on its object's body; an object without a
/// Rigidbody2D gets a static body. Box2D adds a 0.01 skin on every side for
/// contacts (resting boxes sit 0.015 apart), while queries see the box as
/// sized. Disabling the component or deactivating the object takes the box
/// out of the world at once.
class BoxCollider2D : public Component {
 public:
  /// A unit box; add with GameObject::AddComponent.
  BoxCollider2D() = default;
  /// Takes the creation data by copy; add with GameObject::AddComponent.
  explicit BoxCollider2D(const ColliderSettings& settings) : settings_(settings) {}

  /// The creation data as now set.
  const ColliderSettings& settings() const { return settings_; }

  /// Local units.
  Vector2 size() const { return settings_.size; }
  /// Local units; any time (rebuilds the box).
  void SetSize(Vector2 size);
  /// Local units.
  Vector2 offset() const { return settings_.offset; }
  /// Local units; any time (rebuilds the box).
  void SetOffset(Vector2 offset);
  /// Found by queries, collides with nothing.
  bool isTrigger() const { return settings_.isTrigger; }
  /// Any time.
  void SetTrigger(bool trigger);
  /// Coulomb friction coefficient.
  float friction() const { return settings_.friction; }
  /// Any time; contacts already touching keep the old value until they part.
  void SetFriction(float friction);
  /// Bounciness, 0 to 1.
  float restitution() const { return settings_.restitution; }
  /// Any time; contacts already touching keep the old value until they part.
  void SetRestitution(float restitution);
  /// Kilograms per square world unit.
  float density() const { return settings_.density; }
  /// Kilograms per square world unit; any time.
  void SetDensity(float density);

  /// The box's centre in world units, from the transform as it is now.
  Vector2 worldCenter() const;
  /// The box's full size in world units (skin not counted), from the transform.
  Vector2 worldSize() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BodyRegistry;
  void Changed(bool shape);

  ColliderSettings settings_;
  bool present_ = false;         // between OnEnable and OnDisable
  std::uint64_t serial_ = 0;     // creation order in the world, for ties
  PhysicsBody* body_ = nullptr;  // its object's entry, from Awake to OnDestroy
};

}  // namespace platform
