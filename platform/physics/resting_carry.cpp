// A static body that game code moves by setting its transform teleports in
// Box2D: whatever rests on it would be left sinking into it, a sleeping stack
// would never notice, and a box it runs into would find itself inside it. So
// the column resting on it moves by the same step, like cargo on a lift; what
// stands in its way is pushed ahead of it, and what that pushes in turn; and
// anything it now overlaps is woken.

#include <algorithm>
#include <limits>

#include "platform/physics/body_registry.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

// A contact normal this close to straight up means "rests on", not "leans
// against the side of".
constexpr float kRestingNormalY = 0.5f;

// Boxes resting on one another overlap by this much, skin included (Box2D
// lets them sink into each other's skin by its slop); a push leaves them so.
constexpr float kRestingOverlap = b2_linearSlop;

// Pushes shorter than this are the float noise of boxes already at rest.
constexpr float kLeastPush = 1e-5f;

b2AABB ShapeBox(const b2Fixture& fixture) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  return box;
}

// How far `ahead` must move along `dir` (a unit vector) for its box to clear
// `pusher`'s as resting boxes do; 0 when it is not in the way. Boxes are taken
// as axis-aligned, which the bodies of this engine are: transforms carry no
// rotation.
float PushDistance(const b2AABB& pusher, const b2AABB& ahead, b2Vec2 dir) {
  const b2Vec2 between = ahead.GetCenter() - pusher.GetCenter();
  if (b2Dot(between, dir) <= 0) return 0;  // behind or beside the move
  const float rest = -kRestingOverlap;
  const float aboveX = ahead.lowerBound.x - pusher.upperBound.x;  // gap when ahead is to the right
  const float belowX = pusher.lowerBound.x - ahead.upperBound.x;
  const float aboveY = ahead.lowerBound.y - pusher.upperBound.y;
  const float belowY = pusher.lowerBound.y - ahead.upperBound.y;
  // Apart, or only resting against each other, on either axis: not in the way.
  if (std::max(aboveX, belowX) >= rest || std::max(aboveY, belowY) >= rest) return 0;
  float push = std::numeric_limits<float>::infinity();
  constexpr float kAxisPart = 1e-6f;
  if (dir.x > kAxisPart) push = std::min(push, (rest - aboveX) / dir.x);
  if (dir.x < -kAxisPart) push = std::min(push, (rest - belowX) / -dir.x);
  if (dir.y > kAxisPart) push = std::min(push, (rest - aboveY) / dir.y);
  if (dir.y < -kAxisPart) push = std::min(push, (rest - belowY) / -dir.y);
  return push == std::numeric_limits<float>::infinity() ? 0.0f : std::max(push, 0.0f);
}

}  // namespace

b2Vec2 BodyRegistry::MovedThisPass(const PhysicsBody& entry) const {
  return entry.movedPass == pass_ ? entry.movedBy : b2Vec2(0.0f, 0.0f);
}

void BodyRegistry::CarryRestingBodies(PhysicsBody& base, b2Vec2 delta) {
  carried_.clear();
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
      entry->movedBy = step;
      Teleport(*entry, above->GetPosition() + step);
      frontier_.push_back(above);
      carried_.push_back(above);
    }
  }
}

void BodyRegistry::PushBodiesInTheWay(PhysicsBody& base, b2Vec2 delta) {
  const float length = delta.Length();
  if (length <= 0) return;
  const b2Vec2 dir = (1.0f / length) * delta;
  // The carried cargo pushes too: a sleeping box above it that it never
  // touched is in its way now.
  frontier_.assign(carried_.begin(), carried_.end());
  frontier_.push_back(base.body);
  // Each push moves a box further along the move than its pusher, so the
  // pushes run up the stack and end; the cap only guards against boxes that
  // are not the axis-aligned boxes this assumes.
  std::size_t budget = 8 * entries_.size() + 16;
  while (!frontier_.empty() && budget-- > 0) {
    b2Body* pusher = frontier_.back();
    frontier_.pop_back();
    for (b2Fixture* mine = pusher->GetFixtureList(); mine; mine = mine->GetNext()) {
      if (mine->IsSensor()) continue;
      const b2AABB box = ShapeBox(*mine);
      struct Gather final : b2QueryCallback {
        std::vector<b2Fixture*>* out;
        b2Body* pusher;
        bool ReportFixture(b2Fixture* fixture) override {
          if (fixture->GetBody() != pusher && !fixture->IsSensor() &&
              fixture->GetBody()->GetType() == b2_dynamicBody) {
            out->push_back(fixture);
          }
          return true;
        }
      } gather;
      candidates_.clear();
      gather.out = &candidates_;
      gather.pusher = pusher;
      world_.QueryAABB(&gather, box);
      // Moved only after the query: the world is not changed inside it.
      const b2Vec2 pusherMoved = MovedThisPass(*EntryOf(pusher));
      for (b2Fixture* theirs : candidates_) {
        b2Body* ahead = theirs->GetBody();
        PhysicsBody* entry = EntryOf(ahead);
        if (!entry || !entry->rigidbody) continue;
        // Only the overlap this pass made is undone: boxes that had sunk into
        // each other's skin while settling stay as Box2D left them, or a
        // pushed stack would stand taller than one at rest.
        const b2Vec2 aheadMoved = MovedThisPass(*entry);
        const float gained = b2Dot(pusherMoved - aheadMoved, dir);
        const float push = std::min(PushDistance(box, ShapeBox(*theirs), dir), gained);
        if (push < kLeastPush) continue;
        const BodySettings& s = entry->rigidbody->settings();
        const b2Vec2 step(s.freezeX ? 0.0f : push * dir.x, s.freezeY ? 0.0f : push * dir.y);
        if (step.LengthSquared() <= 0) continue;
        entry->movedPass = pass_;
        entry->movedBy = aheadMoved + step;
        Teleport(*entry, ahead->GetPosition() + step);
        frontier_.push_back(ahead);
      }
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
