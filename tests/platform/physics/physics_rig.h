#pragma once

// Boxes for physics tests, made in a running headless engine so every case
// steps real Box2D at the engine's 1/60 s.

#include <optional>
#include <string>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"

namespace physics_testing {

using platform::BodySettings;
using platform::ColliderSettings;
using platform::GameObject;
using platform::Vector2;

struct Box {
  GameObject* object = nullptr;
  platform::BoxCollider2D* collider = nullptr;
  platform::Rigidbody2D* body = nullptr;  // null for a static collider

  Vector2 position() const { return object->transform().position().xy(); }
};

/// A box at a local position under `parent`; with `body` it gets a
/// Rigidbody2D, without one it is a static collider.
inline Box MakeBox(platform::Scene& scene, std::string name, Vector2 at, ColliderSettings collider,
                   std::optional<BodySettings> body = std::nullopt, GameObject* parent = nullptr) {
  platform::Scene::BuildScope scope(scene);
  Box box;
  box.object = scene.CreateObject(std::move(name), parent);
  box.object->transform().SetLocalPosition(platform::ToVector3(at));
  box.collider = &box.object->AddComponent<platform::BoxCollider2D>(collider);
  if (body) box.body = &box.object->AddComponent<platform::Rigidbody2D>(*body);
  return box;
}

/// A headless engine with an empty scene 0, for tests that add boxes to it.
struct PhysicsRig : testing_support::EngineRig {
  PhysicsRig() : EngineRig([](platform::Scene&) {}) {}
  platform::PhysicsWorld& world() { return scene().System<platform::PhysicsWorld>(); }
};

}  // namespace physics_testing
