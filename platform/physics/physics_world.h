#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"

namespace platform {

class BoxCollider2D;
class BodyRegistry;

/// One collider crossed by a ray.
struct RaycastHit2D {
  /// Not owned; valid until the collider's object is freed.
  BoxCollider2D* collider = nullptr;
  /// Where the ray enters the box; the origin for a box that contains it.
  Vector2 point{};
  /// World units from the origin along the ray; 0 for a box containing it.
  float distance = 0;
};

/// The scene's 2D physics: owns the Box2D world and every body in it. Made by
/// scene.System<PhysicsWorld>() on first use (colliders and bodies ask for it
/// themselves). World units are metres; the frame's fixed step is 1/60 s.
///
/// Queries see the bodies as the last physics step left them, with every
/// activation, deactivation and collider switch since then already applied
/// (a collider switched on is where its object is then); call SyncTransforms()
/// first to see transforms that game code moved since.
class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

  /// Called by Scene::System only.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  /// World units per second squared.
  Vector2 gravity() const;
  /// World units per second squared; any time, from the next step on.
  void SetGravity(Vector2 gravity);

  /// One step of `dt` seconds (the engine's physics phase calls it): pushes
  /// transforms that game code moved into their bodies, steps Box2D and
  /// writes the moved bodies back to their transforms.
  void FixedStep(float dt) override;

  /// Pushes transforms moved by game code into their bodies now, as a step
  /// would, without stepping. Any time outside a step.
  void SyncTransforms();

  /// Every collider on `layerMask` that the ray from `origin` along
  /// `direction` (any length but zero) meets within `distance` world units,
  /// nearest first: boxes containing the origin (at distance 0) and triggers
  /// included, each collider once. A zero distance or direction reports only
  /// the boxes at the origin.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                       std::uint32_t layerMask = Layers::kAll) const;
  /// RaycastAll from one origin along each of `directions`, the hits of direction i into
  /// `hits[i]` (emptied first; the two spans are as long): the boxes at the origin are looked up
  /// once for them all, and the lists keep their room for the next call.
  void RaycastAll(Vector2 origin, std::span<const Vector2> directions, float distance,
                  std::uint32_t layerMask, std::span<std::vector<RaycastHit2D>> hits) const;

  /// A collider on `layerMask` whose box contains `point` (a trigger or a
  /// solid one; the earliest made when several do), or null. Not owned.
  BoxCollider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = Layers::kAll) const;

  /// Bodies now in the world (present objects with a body or a collider).
  int bodyCount() const;

 private:
  friend class Rigidbody2D;
  friend class BoxCollider2D;
  BodyRegistry& registry() { return *registry_; }

  std::unique_ptr<BodyRegistry> registry_;
};

}  // namespace platform
