/*
 * Keeps a body's settings and passes them to its registry entry, which exists from Awake to
 * OnDestroy. Setters and enable or disable calls store the new state first, then have the registry
 * refresh the entry from it. Velocity and forces skip that path and act directly on the Box2D body
 * when it is dynamic.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/physics/body_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {

// Null covers no entry, no Box2D body and a non-dynamic one alike, so callers need a single test
// before touching motion.
b2Body* DynamicBodyOf(const PhysicsBody* entry) {
  if (!entry || !entry->body || entry->body->GetType() != b2_dynamicBody) return nullptr;
  return entry->body;
}

}  // namespace

void Rigidbody2D::Awake() { body_ = &scene().System<PhysicsWorld>().registry().Attach(*this); }

void Rigidbody2D::OnEnable() {
  present_ = true;
  Changed();
}

void Rigidbody2D::OnDisable() {
  present_ = false;
  Changed();
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  present_ = false;
  body_->registry->Detach(*this);
  body_ = nullptr;
}

void Rigidbody2D::Changed() {
  // Before Awake there is no entry, so a setter called then only stores its value.
  if (body_) body_->registry->Refresh(*body_);
}

void Rigidbody2D::SetType(BodyType type) {
  settings_.type = type;
  Changed();
}

Vector2 Rigidbody2D::position() const {
  if (body_ && body_->body) return {body_->body->GetPosition().x, body_->body->GetPosition().y};
  return transform().position().xy();
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* body = DynamicBodyOf(body_))
    return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
  return present_ ? Vector2{} : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (b2Body* body = DynamicBodyOf(body_)) {
    body->SetLinearVelocity({velocity.x, velocity.y});
    body->SetAwake(true);
  } else if (!present_) {
    // Stored only while out of the world; a present body without a dynamic Box2D body drops the
    // value.
    velocity_ = velocity;
  }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
  if (b2Body* body = DynamicBodyOf(body_)) {
    if (mode == ForceMode::Impulse) {
      body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
      body->ApplyForceToCenter({force.x, force.y}, true);
      body_->registry->NoteForce();
    }
  } else if (!everPresent_ && mode == ForceMode::Impulse) {
    // Early impulses add up: (0, 2) then (0, 3) leaves (0, 5). A continuous force given this early
    // is dropped.
    pendingImpulse_ += force;
  }
}

bool Rigidbody2D::swept() const {
  const b2Body* body = DynamicBodyOf(body_);
  // Reads the flag on the Box2D body, not settings_.continuous, which only asks for sweeping.
  return body && body->IsBullet();
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  Changed();
}

void Rigidbody2D::SetMass(float kilograms) {
  settings_.mass = kilograms;
  Changed();
}

void Rigidbody2D::SetFreezeX(bool freeze) {
  settings_.freezeX = freeze;
  Changed();
}

void Rigidbody2D::SetFreezeY(bool freeze) {
  settings_.freezeY = freeze;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  settings_.freezeRotation = freeze;
  Changed();
}

void Rigidbody2D::SetContinuous(bool continuous) {
  settings_.continuous = continuous;
  Changed();
}

}  // namespace platform
