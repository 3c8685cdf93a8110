// A static body that game code moves by setting its transform teleports in
// Box2D: whatever rests on it would be left sinking into it, and a sleeping
// stack would never notice. So the column resting on it moves by the same
// step, like cargo on a lift, and anything it now overlaps is woken.

#include "platform/physics/body_registry.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

// A contact normal this close to straight up means "rests on", not "leans
// against the side of".
constexpr float kRestingNormalY = 0.5f;

}  // namespace

void BodyRegistry::CarryRestingBodies(PhysicsBody& base, b2Vec2 delta) {
  frontier_.clear();
  frontier_.push_back(base.body);
  while (!frontier_.empty()) {
    b2Body* below = frontier_.back();
    frontier_.pop_back();
    for (b2ContactEdge* edge = below->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      if (!contact->IsTouching() || !contact->IsEnabled()) continue;
      if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
      b2Body* above = edge->other;
      if (above->GetType() != b2_dynamicBody) continue;
      PhysicsBody* entry = EntryOf(above);
      if (!entry || entry->movedPass == pass_) continue;
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      // The normal points from fixture A's body to fixture B's.
      const float upY =
          contact->GetFixtureA()->GetBody() == below ? manifold.normal.y : -manifold.normal.y;
      if (upY < kRestingNormalY) continue;
      const BodySettings& s = entry->rigidbody->settings();
      const b2Vec2 step(s.freezeX ? 0.0f : delta.x, s.freezeY ? 0.0f : delta.y);
      entry->movedPass = pass_;
      Teleport(*entry, above->GetPosition() + step);
      frontier_.push_back(above);
    }
  }
}

void BodyRegistry::WakeOverlapping(b2Body& moved) {
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* body = fixture->GetBody();
      if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f = moved.GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, moved.GetTransform(), 0);
    world_.QueryAABB(&waker, box);
  }
}

}  // namespace platform
