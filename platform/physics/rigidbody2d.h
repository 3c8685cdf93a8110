#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace platform {

struct PhysicsBody;

/// How a body moves. A Static body moves only when game code sets its
/// transform, and then carries what rests on it like a lift and pushes the
/// dynamic bodies in its way ahead of it, out to resting distance.
enum class BodyType { Dynamic, Static };

/// Force: newtons, spread over the next physics step. Impulse: newton-seconds,
/// applied at once (a velocity change of impulse / mass).
enum class ForceMode { Force, Impulse };

/// A body's creation data; every field can also be changed later.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  /// Kilograms. Zero or less: the sum of the colliders' density times area.
  float mass = 1.0f;
  float gravityScale = 1.0f;
  /// Freezing one position axis also holds rotation. Freezing both makes the
  /// body immovable by physics whatever its type.
  bool freezeX = false;
  bool freezeY = false;
  /// Held unless asked: transforms have no rotation to show a turned body,
  /// and queries would see it turned.
  bool freezeRotation = true;
  /// Swept against other moving bodies too, so a bead dropped at speed stops
  /// on the bead below instead of sinking into it for a frame. Only the steps
  /// in which the body moves farther than Box2D's slop are swept: a sweep
  /// costs a search per contact, and a body at rest has nothing to stop.
  bool continuous = true;
};

/// Puts its object's colliders on a moving body and writes the body's
/// position back to the transform after every physics step. Only the
/// position is written: transforms have no rotation. While its object is
/// inactive (or this component disabled) the body is out of the world; when
/// it comes back it starts at the transform's position, at rest unless
/// SetVelocity was called meanwhile.
class Rigidbody2D : public Component {
 public:
  /// A dynamic body of 1 kg; add with GameObject::AddComponent.
  Rigidbody2D() = default;
  /// Takes the creation data by copy; add with GameObject::AddComponent.
  explicit Rigidbody2D(const BodySettings& settings) : settings_(settings) {}

  /// The creation data as now set.
  const BodySettings& settings() const { return settings_; }

  /// The type as asked for (an immovable body is static underneath whatever it says).
  BodyType type() const { return settings_.type; }
  /// Takes effect at once; a body turned Static stops dead.
  void SetType(BodyType type);

  /// The body's world position as the last physics step or sync left it; the
  /// transform's while out of the world.
  Vector2 position() const;
  /// World units per second; zero while out of the world or immovable.
  Vector2 velocity() const;
  /// World units per second; wakes the body. While out of the world, the
  /// velocity it comes back with. Ignored while immovable.
  void SetVelocity(Vector2 velocity);

  /// Pushes the body through its centre; wakes it. An impulse given before
  /// the body first entered the world (inside a template's builder) is
  /// applied at its first step; otherwise ignored while out of the world or
  /// immovable.
  void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
  /// Same as AddForce(impulse, ForceMode::Impulse).
  void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode::Impulse); }

  /// Multiplier of the world's gravity for this body.
  float gravityScale() const { return settings_.gravityScale; }
  /// Multiplies the world's gravity for this body; any time.
  void SetGravityScale(float scale);

  /// Kilograms, as set (zero or less: from the colliders' density).
  float mass() const { return settings_.mass; }
  /// Kilograms; zero or less derives it from the colliders' density. Any time.
  void SetMass(float kilograms);

  /// Whether the world x is held.
  bool freezeX() const { return settings_.freezeX; }
  /// Whether the world y is held.
  bool freezeY() const { return settings_.freezeY; }
  /// Whether rotation is held (freezing an axis holds it as well).
  bool freezeRotation() const { return settings_.freezeRotation; }
  /// Holds the world x; any time, from the position the body has then.
  void SetFreezeX(bool freeze);
  /// Holds the world y; any time, from the position the body has then.
  void SetFreezeY(bool freeze);
  /// Stops rotation; any time.
  void SetFreezeRotation(bool freeze);
  /// Whether the body is swept against other moving bodies.
  bool continuous() const { return settings_.continuous; }
  /// Any time.
  void SetContinuous(bool continuous);
  /// Whether the last physics step swept the body: it asks for continuous collision and was
  /// moving fast enough to need it. False while out of the world or immovable.
  bool swept() const;

  /// True while the body takes part in the world (its object active, this
  /// component enabled).
  bool inWorld() const { return present_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BodyRegistry;
  void Changed();

  BodySettings settings_;
  Vector2 velocity_{};        // the velocity to come back with while out of the world
  Vector2 pendingImpulse_{};  // given before the body first entered the world
  bool present_ = false;      // between OnEnable and OnDisable
  bool everPresent_ = false;
  PhysicsBody* body_ = nullptr;  // its object's entry, from Awake to OnDestroy
};

}  // namespace platform
