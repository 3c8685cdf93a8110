/*
 * Holds a box collider's settings and passes changes to them on to the body registry. Awake
 * obtains the object's entry in body_, enabling and disabling flip present_ and refresh that
 * entry, and OnDestroy detaches from it. Setters store the new value first, then Changed either
 * has the registry rebuild the fixture or edits the live one in place. While body_ is null, before
 * Awake or after OnDestroy, setters just store.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/physics/body_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

void BoxCollider2D::Awake() { body_ = &scene().System<PhysicsWorld>().registry().Attach(*this); }

void BoxCollider2D::OnEnable() {
  present_ = true;
  if (body_) body_->registry->Refresh(*body_);
}

void BoxCollider2D::OnDisable() {
  present_ = false;
  if (body_) body_->registry->Refresh(*body_);
}

void BoxCollider2D::OnDestroy() {
  if (!body_) return;
  present_ = false;
  body_->registry->Detach(*this);
  // Cleared last, since the registry is reached through it.
  body_ = nullptr;
}

void BoxCollider2D::Changed(bool shape) {
  if (!body_) return;
  if (shape) {
    body_->registry->RebuildFixture(*body_, *this);
    return;
  }
  for (const ColliderFixture& cf : body_->colliders) {
    // An entry lists all colliders of its body, so other boxes' fixtures are passed over.
    if (cf.collider != this || !cf.fixture) continue;
    cf.fixture->SetSensor(settings_.isTrigger);
    cf.fixture->SetFriction(settings_.friction);
    cf.fixture->SetRestitution(settings_.restitution);
    cf.fixture->GetBody()->SetAwake(true);
  }
}

void BoxCollider2D::SetSize(Vector2 size) {
  settings_.size = size;
  Changed(true);
}

void BoxCollider2D::SetOffset(Vector2 offset) {
  settings_.offset = offset;
  Changed(true);
}

void BoxCollider2D::SetTrigger(bool trigger) {
  settings_.isTrigger = trigger;
  Changed(false);
}

void BoxCollider2D::SetFriction(float friction) {
  settings_.friction = friction;
  Changed(false);
}

void BoxCollider2D::SetRestitution(float restitution) {
  settings_.restitution = restitution;
  Changed(false);
}

void BoxCollider2D::SetDensity(float density) {
  settings_.density = density;
  // Density goes the rebuild way although the outline stays the same: the in-place path copies
  // only trigger, friction and restitution.
  Changed(true);
}

Vector2 BoxCollider2D::worldCenter() const {
  const Vector3 scale = transform().lossyScale();
  // The scale's sign is kept, so a mirrored object mirrors its offset: position x 5, offset 1 and
  // scale -2 give centre x 3.
  return transform().position().xy() +
         Vector2{settings_.offset.x * scale.x, settings_.offset.y * scale.y};
}

Vector2 BoxCollider2D::worldSize() const {
  const Vector3 scale = transform().lossyScale();
  // A size has no sign: width 1 at scale -2 is 2.
  return {std::abs(settings_.size.x * scale.x), std::abs(settings_.size.y * scale.y)};
}

}  // namespace platform
