#include "platform/physics/body_registry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

// A box squashed to nothing (a bead popping to scale 0) still needs an area
// for Box2D's mass sums.
constexpr float kMinHalfExtent = 0.001f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// A body whose x only game code changes: static, or dynamic on a vertical
// slide. Game code moves bodies by teleport, which asks the filter again.
bool HoldsItsX(const b2Body& body) {
  if (body.GetType() == b2_staticBody) return true;
  const PhysicsBody* entry = BodyRegistry::EntryOf(&body);
  return entry && entry->slide == SlideAxis::Vertical;
}

// The fixture's box with Box2D's skin, across x.
std::pair<float, float> SpanX(const b2Fixture& fixture) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  return {box.lowerBound.x, box.upperBound.x};
}

Vector2 ScaleOf(const GameObject& object) {
  const Vector3 s = object.transform().lossyScale();
  return {s.x, s.y};
}

}  // namespace

std::uint64_t BodyRegistry::SerialOf(const BoxCollider2D& collider) { return collider.serial_; }

void PhysicsBody::PlaceForgotten() { registry->NoteMoved(*this); }

BodyRegistry::BodyRegistry(b2Vec2 gravity) : world_(gravity) {
  world_.SetAllowSleeping(true);
  world_.SetAutoClearForces(false);
  world_.SetContactFilter(&filter_);
}

void BodyRegistry::NoteMoved(PhysicsBody& entry) {
  if (entry.placeForgotten || &entry == writing_) return;
  entry.placeForgotten = true;
  moved_.push_back(&entry);
}

void BodyRegistry::TrackDynamic(PhysicsBody& entry) {
  const bool dynamic = entry.body && entry.body->GetType() == b2_dynamicBody;
  const auto at = std::lower_bound(
      dynamic_.begin(), dynamic_.end(), entry.bodySerial,
      [](const PhysicsBody* e, std::uint64_t serial) { return e->bodySerial < serial; });
  const bool listed = at != dynamic_.end() && *at == &entry;
  if (dynamic && !listed) dynamic_.insert(at, &entry);
  if (!dynamic && listed) dynamic_.erase(at);
}

bool BodyRegistry::PairFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Every contact costs a narrow-phase test a step, and a time-of-impact
  // search where a bullet is involved, whether it touches or not. A contact
  // that never touches, or one with a trigger, never moves, wakes or orders
  // anything, so leaving it out changes no step: nothing here listens for
  // contacts, and the queries read the broad-phase tree itself.
  if (a->IsSensor() || b->IsSensor()) return false;
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  // Two bodies that both hold their x (a column of beads beside the next
  // one) never meet while their boxes, skin included, lie apart across x.
  if (HoldsItsX(*a->GetBody()) && HoldsItsX(*b->GetBody())) {
    const auto [a0, a1] = SpanX(*a);
    const auto [b0, b1] = SpanX(*b);
    if (a1 + b2_linearSlop < b0 || b1 + b2_linearSlop < a0) return false;
  }
  return true;
}

void BodyRegistry::Refilter(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

BodyRegistry::~BodyRegistry() = default;

PhysicsBody& BodyRegistry::EntryFor(GameObject& object) {
  auto& slot = entries_[&object];
  if (!slot) {
    slot = std::make_unique<PhysicsBody>();
    slot->registry = this;
    slot->object = &object;
    object.transform().Watch(slot.get());
  }
  return *slot;
}

PhysicsBody& BodyRegistry::Attach(Rigidbody2D& rigidbody) {
  PhysicsBody& entry = EntryFor(rigidbody.gameObject());
  entry.rigidbody = &rigidbody;
  Refresh(entry);
  return entry;
}

PhysicsBody& BodyRegistry::Attach(BoxCollider2D& collider) {
  PhysicsBody& entry = EntryFor(collider.gameObject());
  collider.serial_ = NextSerial();
  entry.colliders.push_back({&collider, nullptr});
  Refresh(entry);
  return entry;
}

void BodyRegistry::Detach(Rigidbody2D& rigidbody) {
  PhysicsBody& entry = *rigidbody.body_;
  if (entry.rigidbody == &rigidbody) entry.rigidbody = nullptr;
  Refresh(entry);
  Forget(entry);
}

void BodyRegistry::Detach(BoxCollider2D& collider) {
  PhysicsBody& entry = *collider.body_;
  auto it = std::find_if(entry.colliders.begin(), entry.colliders.end(),
                         [&](const ColliderFixture& cf) { return cf.collider == &collider; });
  if (it != entry.colliders.end()) {
    if (it->fixture) entry.body->DestroyFixture(it->fixture);
    entry.colliders.erase(it);
  }
  Refresh(entry);
  Forget(entry);
}

void BodyRegistry::Forget(PhysicsBody& entry) {
  if (entry.rigidbody || !entry.colliders.empty()) return;
  DestroyBody(entry);
  std::erase(impulses_, &entry);
  if (entry.placeForgotten) std::erase(moved_, &entry);
  entry.object->transform().Watch(nullptr);
  entries_.erase(entry.object);
}

void BodyRegistry::Refresh(PhysicsBody& entry) {
  const bool present =
      entry.rigidbody
          ? entry.rigidbody->present_
          : std::any_of(entry.colliders.begin(), entry.colliders.end(),
                        [](const ColliderFixture& cf) { return cf.collider->present_; });
  if (!present) {
    DestroyBody(entry);
    return;
  }
  // Freezing both axes leaves nothing for a dynamic body to do, and a static
  // body holds still exactly where a jointed one would creep.
  const Rigidbody2D* rb = entry.rigidbody;
  const bool movable = rb && rb->settings_.type == BodyType::Dynamic &&
                       !(rb->settings_.freezeX && rb->settings_.freezeY);
  const b2BodyType type = movable ? b2_dynamicBody : b2_staticBody;
  if (!entry.body) {
    CreateBody(entry, type);
  } else if (entry.body->GetType() != type) {
    SetSlide(entry, SlideAxis::None);
    entry.body->SetType(type);
    entry.body->SetAwake(true);
    TrackDynamic(entry);
  }
  SyncFixtures(entry);
  ApplyMotion(entry);
  if (Rigidbody2D* r = entry.rigidbody; r && !r->everPresent_) {
    r->everPresent_ = true;
    // Given inside a builder: applied at the next step, once every collider
    // of the new object is in and the mass is final.
    if (r->pendingImpulse_.SqrMagnitude() > 0.0f) impulses_.push_back(&entry);
  }
}

void BodyRegistry::CreateBody(PhysicsBody& entry, b2BodyType type) {
  const Vector2 at = entry.object->transform().position().xy();
  b2BodyDef def;
  def.type = type;
  def.position = ToB2(at);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
  if (Rigidbody2D* rb = entry.rigidbody; rb && type == b2_dynamicBody) {
    def.linearVelocity = ToB2(rb->velocity_);
  }
  entry.body = world_.CreateBody(&def);
  entry.bodySerial = ++bodySerials_;
  TrackDynamic(entry);
  entry.seen = at;
  entry.written = entry.body->GetPosition();
  entry.fixtureScale = ScaleOf(*entry.object);
  for (ColliderFixture& cf : entry.colliders) cf.fixture = nullptr;
}

void BodyRegistry::DestroyBody(PhysicsBody& entry) {
  if (!entry.body) return;
  SetSlide(entry, SlideAxis::None);
  world_.DestroyBody(entry.body);
  entry.body = nullptr;
  TrackDynamic(entry);
  for (ColliderFixture& cf : entry.colliders) cf.fixture = nullptr;
  // Coming back into the world starts from rest.
  if (entry.rigidbody) entry.rigidbody->velocity_ = {};
}

void BodyRegistry::SyncFixtures(PhysicsBody& entry) {
  bool changed = false;
  for (ColliderFixture& cf : entry.colliders) {
    const bool want = cf.collider->present_;
    if (want && !cf.fixture) {
      // A collider switched on appears where its object is now, not where
      // the body was last synced: placed there, not moved there, so it
      // pushes nothing on the way, and queries find it there at once.
      if (!changed) PlaceAtTransform(entry);
      cf.fixture = MakeFixture(entry, *cf.collider);
      changed = true;
    } else if (!want && cf.fixture) {
      entry.body->DestroyFixture(cf.fixture);
      cf.fixture = nullptr;
      changed = true;
    }
  }
  if (changed) entry.body->SetAwake(true);
}

b2Fixture* BodyRegistry::MakeFixture(PhysicsBody& entry, BoxCollider2D& collider) {
  const ColliderSettings& s = collider.settings_;
  const Vector2 scale = entry.fixtureScale;
  b2PolygonShape box;
  box.SetAsBox(std::max(std::abs(s.size.x * scale.x) * 0.5f, kMinHalfExtent),
               std::max(std::abs(s.size.y * scale.y) * 0.5f, kMinHalfExtent),
               b2Vec2(s.offset.x * scale.x, s.offset.y * scale.y), 0.0f);
  b2FixtureDef def;
  def.shape = &box;
  def.friction = s.friction;
  def.restitution = s.restitution;
  def.density = s.density;
  def.isSensor = s.isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  return entry.body->CreateFixture(&def);
}

void BodyRegistry::RebuildFixture(PhysicsBody& entry, BoxCollider2D& collider) {
  if (!entry.body) return;
  for (ColliderFixture& cf : entry.colliders) {
    if (cf.collider != &collider || !cf.fixture) continue;
    entry.body->DestroyFixture(cf.fixture);
    cf.fixture = MakeFixture(entry, collider);
  }
  entry.body->SetAwake(true);
  ApplyMass(entry);
}

void BodyRegistry::RebuildAllFixtures(PhysicsBody& entry) {
  entry.fixtureScale = ScaleOf(*entry.object);
  for (ColliderFixture& cf : entry.colliders) {
    if (!cf.fixture) continue;
    entry.body->DestroyFixture(cf.fixture);
    cf.fixture = MakeFixture(entry, *cf.collider);
  }
  entry.body->SetAwake(true);
  ApplyMass(entry);
}

void BodyRegistry::ApplyMotion(PhysicsBody& entry) {
  b2Body* body = entry.body;
  const Rigidbody2D* rb = entry.rigidbody;
  const bool dynamic = body->GetType() == b2_dynamicBody;
  SlideAxis slide = SlideAxis::None;
  if (dynamic && rb->settings_.freezeX) slide = SlideAxis::Vertical;
  if (dynamic && rb->settings_.freezeY) slide = SlideAxis::Horizontal;
  SetSlide(entry, slide);
  if (!dynamic) return;
  // The slide joint holds the angle anyway; fixed rotation keeps the solver
  // from fighting it.
  const bool fixedRotation = rb->settings_.freezeRotation || slide != SlideAxis::None;
  if (body->IsFixedRotation() != fixedRotation) body->SetFixedRotation(fixedRotation);
  if (body->GetGravityScale() != rb->settings_.gravityScale) {
    body->SetGravityScale(rb->settings_.gravityScale);
    body->SetAwake(true);
  }
  ApplyMass(entry);
}

void BodyRegistry::ApplyMass(PhysicsBody& entry) {
  b2Body* body = entry.body;
  if (body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  const float mass = entry.rigidbody ? entry.rigidbody->settings_.mass : 0.0f;
  if (mass <= 0.0f) return;
  b2MassData data;
  body->GetMassData(&data);
  if (data.mass > 0.0f) data.I *= mass / data.mass;
  data.mass = mass;
  body->SetMassData(&data);
}

void BodyRegistry::SetSlide(PhysicsBody& entry, SlideAxis axis) {
  if (entry.slide == axis) return;
  // Whether the body holds its x is the filter's business.
  if ((entry.slide == SlideAxis::Vertical) != (axis == SlideAxis::Vertical)) Refilter(*entry.body);
  if (entry.anchor) {
    world_.DestroyBody(entry.anchor);  // takes the joint with it
    entry.anchor = nullptr;
  }
  entry.slide = axis;
  if (axis == SlideAxis::None) return;
  // The anchor has no fixtures: a joint to a body that collides would let
  // the connected body fall through that body's neighbours.
  b2BodyDef anchorDef;
  anchorDef.type = b2_staticBody;
  anchorDef.position = entry.body->GetPosition();
  entry.anchor = world_.CreateBody(&anchorDef);
  b2PrismaticJointDef joint;
  joint.Initialize(entry.anchor, entry.body, entry.body->GetPosition(),
                   axis == SlideAxis::Vertical ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
  world_.CreateJoint(&joint);
}

void BodyRegistry::Teleport(PhysicsBody& entry, b2Vec2 to) {
  b2Body* body = entry.body;
  const b2Vec2 delta = to - body->GetPosition();
  body->SetTransform(to, body->GetAngle());
  if (entry.anchor) entry.anchor->SetTransform(entry.anchor->GetPosition() + delta, 0.0f);
  // A body moved across may now meet what the filter left out.
  if (delta.x != 0.0f) Refilter(*body);
  if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

void BodyRegistry::PlaceAtTransform(PhysicsBody& entry) {
  const Vector2 at = entry.object->transform().position().xy();
  if (at.x == entry.seen.x && at.y == entry.seen.y) return;
  Teleport(entry, ToB2(at));
  entry.seen = at;
  entry.written = entry.body->GetPosition();
}

void BodyRegistry::PushMovedTransforms() {
  ++pass_;
  moves_.clear();
  pushing_.swap(moved_);
  // In Box2D's order, newest body first, as a walk of its body list meets them.
  std::sort(pushing_.begin(), pushing_.end(), [](const PhysicsBody* a, const PhysicsBody* b) {
    return a->bodySerial > b->bodySerial;
  });
  for (PhysicsBody* entry : pushing_) {
    entry->placeForgotten = false;
    b2Body* body = entry->body;
    if (!body) continue;  // made where its object is when it comes back
    const Transform& t = entry->object->transform();
    const Vector2 scale = ScaleOf(*entry->object);
    if (scale.x != entry->fixtureScale.x || scale.y != entry->fixtureScale.y)
      RebuildAllFixtures(*entry);
    const Vector2 at = t.position().xy();
    if (at.x == entry->seen.x && at.y == entry->seen.y) continue;
    const b2Vec2 from = body->GetPosition();
    Teleport(*entry, ToB2(at));
    entry->seen = at;
    entry->written = body->GetPosition();
    entry->movedPass = pass_;
    entry->movedBy = body->GetPosition() - from;
    if (body->GetType() != b2_dynamicBody) moves_.push_back({entry, entry->movedBy});
  }
  pushing_.clear();
  // After every teleport, so nothing moved by game code is carried as well.
  for (const StaticMove& move : moves_) {
    CarryRestingBodies(*move.entry, move.delta);
    PushBodiesInTheWay(*move.entry, move.delta);
    WakeOverlapping(*move.entry->body);
  }
}

void BodyRegistry::Step(float dt) {
  for (PhysicsBody* entry : impulses_) {
    Rigidbody2D* rb = entry->rigidbody;
    if (!rb) continue;
    if (entry->body && entry->body->GetType() == b2_dynamicBody) {
      entry->body->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
    }
    rb->pendingImpulse_ = {};
  }
  impulses_.clear();
  PushMovedTransforms();
  SweepFastBodies(dt);
  world_.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  if (forced_) {
    world_.ClearForces();
    forced_ = false;
  }
  WriteBack();
}

void BodyRegistry::SweepFastBodies(float dt) {
  // A bullet costs a time-of-impact search for every contact it has with
  // another moving body, every step, and when every bead was one a settling
  // column met itself in sub-step after sub-step: the frame cost grew faster
  // than the board. Only a body that moves farther than Box2D's slop in this
  // step (its velocity now, impulses applied, and this step's gravity) can
  // pass into what lies below before the contact solver holds it, so only
  // such a body is swept. What it meets need not be: a contact is swept when
  // either of its bodies is.
  const b2Vec2 gravity = world_.GetGravity();
  const float fastEnough = b2_linearSlop / dt;  // metres a second
  for (auto it = dynamic_.rbegin(); it != dynamic_.rend(); ++it) {
    const PhysicsBody* entry = *it;
    b2Body* body = entry->body;
    bool sweep = false;
    if (entry->rigidbody && entry->rigidbody->settings_.continuous && body->IsAwake()) {
      const b2Vec2 v = body->GetLinearVelocity() + dt * body->GetGravityScale() * gravity;
      sweep = v.LengthSquared() > fastEnough * fastEnough;
    }
    if (body->IsBullet() != sweep) body->SetBullet(sweep);
  }
}

void BodyRegistry::WriteBack() {
  for (auto it = dynamic_.rbegin(); it != dynamic_.rend(); ++it) {
    PhysicsBody* entry = *it;
    const b2Vec2 p = entry->body->GetPosition();
    if (p.x == entry->written.x && p.y == entry->written.y) continue;
    Transform& t = entry->object->transform();
    writing_ = entry;
    t.SetPosition({p.x, p.y, t.position().z});
    writing_ = nullptr;
    entry->written = p;
    entry->seen = t.position().xy();
  }
}

}  // namespace platform

// Box2D 2.4 times every step, island and time-of-impact pass with
// gettimeofday for b2World::GetProfile, which nothing here reads: in headless
// play the clock took 7 % of the frame. These definitions stand in for the
// library's (a shared library's own calls bind to the program's symbols first,
// and a static library's timer is never taken from its archive once these are
// linked), so the profile reads zero and costs nothing.
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}  // a browser build's b2Timer keeps no clock fields
#endif
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
