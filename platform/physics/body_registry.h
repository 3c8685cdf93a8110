#pragma once

// Private to platform/physics: the only header that brings in Box2D.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/transform.h"

namespace platform {

class BodyRegistry;
class BoxCollider2D;
class GameObject;
class Rigidbody2D;

/// A slide joint's axis: freezing x lets the body slide only vertically.
enum class SlideAxis : std::uint8_t { None, Vertical, Horizontal };

struct ColliderFixture {
  BoxCollider2D* collider;
  b2Fixture* fixture;  // null while the collider is out of the world
};

/// What physics knows of one object: its components and, while the object is
/// in the world, its Box2D body. Owned by the registry; the components keep a
/// pointer from their Awake to their OnDestroy. It watches its object's
/// transform, so a step looks only at the bodies that game code moved.
struct PhysicsBody final : PlaceWatcher {
  void PlaceForgotten() override;

  BodyRegistry* registry = nullptr;
  GameObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<ColliderFixture> colliders;
  b2Body* body = nullptr;
  // A freeze of one axis: a fixture-less static anchor and a prismatic joint.
  b2Body* anchor = nullptr;
  SlideAxis slide = SlideAxis::None;
  // The transform's world position as physics last left it or saw it, and
  // the body position that goes with it; a transform that no longer reads
  // `seen` was moved by game code.
  Vector2 seen{};
  b2Vec2 written{0.0f, 0.0f};
  Vector2 fixtureScale{};       // the lossy scale the fixtures were built with
  std::uint64_t movedPass = 0;  // the sync pass that last moved it
  b2Vec2 movedBy{0.0f, 0.0f};   // how far that pass moved it
  // Box2D lists its bodies newest first; the body's place in creation order keeps every walk of
  // ours in that order, which decides the order of teleports and so of what Box2D makes.
  std::uint64_t bodySerial = 0;
  bool placeForgotten = false;  // listed in the registry's moved entries
};

/// Owns the Box2D world and the per-object entries, and keeps the bodies in
/// step with the components. Used by PhysicsWorld, Rigidbody2D and
/// BoxCollider2D only.
class BodyRegistry {
 public:
  explicit BodyRegistry(b2Vec2 gravity);
  ~BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  b2World& world() { return world_; }
  const b2World& world() const { return world_; }

  /// The entry of the component's object, made on first use.
  PhysicsBody& Attach(Rigidbody2D& rigidbody);
  PhysicsBody& Attach(BoxCollider2D& collider);
  /// Forgets the component; the entry goes with its last component.
  void Detach(Rigidbody2D& rigidbody);
  void Detach(BoxCollider2D& collider);

  /// Brings the entry's body, fixtures, type, constraints and mass in line
  /// with its components, making or freeing the body as presence changes.
  void Refresh(PhysicsBody& entry);
  /// Remakes one collider's fixture after a shape or density change.
  void RebuildFixture(PhysicsBody& entry, BoxCollider2D& collider);

  /// Pushes transforms moved by game code into their bodies.
  void PushMovedTransforms();
  /// One Box2D step, with the transform pushes before and write-back after.
  void Step(float dt);

  std::uint64_t NextSerial() { return ++serials_; }

  /// Lists an entry whose transform moved since the last sync pass (its PlaceForgotten).
  void NoteMoved(PhysicsBody& entry);
  /// Until Step clears them, forces pushed into bodies (Box2D's auto-clear is off: its walk of
  /// every body each step is wasted on a world that is only ever given impulses).
  void NoteForce() { forced_ = true; }

  // Box2D 2.4 has no const user-data getters; reading is all these do.
  // Box2D keeps user data as an integer; it is always a pointer we stored.
  static PhysicsBody* EntryOf(const b2Body* body) {
    return reinterpret_cast<PhysicsBody*>(  // NOLINT(performance-no-int-to-ptr)
        const_cast<b2Body*>(body)->GetUserData().pointer);
  }
  static BoxCollider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<BoxCollider2D*>(  // NOLINT(performance-no-int-to-ptr)
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }
  /// The collider's place in creation order, for ties between query hits.
  static std::uint64_t SerialOf(const BoxCollider2D& collider);

 private:
  struct StaticMove {
    PhysicsBody* entry;
    b2Vec2 delta;
  };
  /// Keeps Box2D from making contacts that can never touch or that nothing reads.
  class PairFilter final : public b2ContactFilter {
   public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };

  PhysicsBody& EntryFor(GameObject& object);
  void Forget(PhysicsBody& entry);
  void CreateBody(PhysicsBody& entry, b2BodyType type);
  void DestroyBody(PhysicsBody& entry);
  void SyncFixtures(PhysicsBody& entry);
  void RebuildAllFixtures(PhysicsBody& entry);
  b2Fixture* MakeFixture(PhysicsBody& entry, BoxCollider2D& collider);
  void ApplyMotion(PhysicsBody& entry);
  void ApplyMass(PhysicsBody& entry);
  void SetSlide(PhysicsBody& entry, SlideAxis axis);
  /// Teleports the body (and its anchor) to `to`, waking a dynamic one.
  void Teleport(PhysicsBody& entry, b2Vec2 to);
  /// Brings the body to its transform's position without counting it as a move.
  void PlaceAtTransform(PhysicsBody& entry);
  /// Asks the filter again about every pair of the body's fixtures, at the next step.
  static void Refilter(b2Body& body);
  /// Makes bullets of the bodies that ask for continuous collision and move fast enough this step
  /// to need it, and plain bodies of the rest.
  void SweepFastBodies(float dt);
  void WriteBack();
  /// Keeps `dynamic_` in step with the entry's body after it is made, freed or changes type.
  void TrackDynamic(PhysicsBody& entry);

  // In resting_carry.cpp: what a static body moved by game code pushes.
  // Carries what rests on `base` by `delta`; leaves the carried bodies in carried_.
  void CarryRestingBodies(PhysicsBody& base, b2Vec2 delta);
  // Pushes what `base` (or its carried cargo) now stands in, along `delta`, out to resting
  // distance, and what those push in turn. After CarryRestingBodies.
  void PushBodiesInTheWay(PhysicsBody& base, b2Vec2 delta);
  void WakeOverlapping(b2Body& moved);
  // How far the current sync pass has moved the entry's body so far.
  b2Vec2 MovedThisPass(const PhysicsBody& entry) const;

  PairFilter filter_;  // before the world, which points to it
  b2World world_;
  std::unordered_map<const GameObject*, std::unique_ptr<PhysicsBody>> entries_;
  std::vector<StaticMove> moves_;
  std::vector<PhysicsBody*> impulses_;  // bodies with an impulse from before they existed
  std::vector<b2Body*> frontier_;
  std::vector<b2Body*> carried_;
  std::vector<b2Fixture*> candidates_;
  // Entries whose transform moved since the last sync pass, in no order.
  std::vector<PhysicsBody*> moved_;
  std::vector<PhysicsBody*> pushing_;  // the pass's share of moved_
  // The entries with a dynamic body, oldest body first: Box2D's list read backwards.
  std::vector<PhysicsBody*> dynamic_;
  const PhysicsBody* writing_ = nullptr;  // WriteBack's own move is no move of game code
  bool forced_ = false;
  std::uint64_t pass_ = 0;
  std::uint64_t serials_ = 0;
  std::uint64_t bodySerials_ = 0;
};

}  // namespace platform
