/*
 * Forwards physics calls to the BodyRegistry it owns, which holds the Box2D world, converting
 * between Vector2 and b2Vec2 on the way.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/body_registry.h"

namespace platform {

PhysicsWorld::PhysicsWorld(Scene& /*scene*/)
    : registry_(std::make_unique<BodyRegistry>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))) {}

// Defined here because unique_ptr needs the complete BodyRegistry to delete it, and the header
// only forward-declares it.
PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const {
  const b2Vec2 g = registry_->world().GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
  registry_->world().SetGravity({gravity.x, gravity.y});
  // Sleeping bodies would otherwise float on under the old pull.
  for (b2Body* b = registry_->world().GetBodyList(); b; b = b->GetNext()) {
    // Gravity acts on dynamic bodies alone, so static ones need no waking.
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
  }
}

void PhysicsWorld::FixedStep(float dt) { registry_->Step(dt); }

void PhysicsWorld::SyncTransforms() { registry_->PushMovedTransforms(); }

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (const b2Body* b = registry_->world().GetBodyList(); b; b = b->GetNext()) {
    // Bodies without a registry entry are not counted.
    if (BodyRegistry::EntryOf(b)) ++n;
  }
  return n;
}

}  // namespace platform
