// A short run of what the game asks of Box2D, for the optimiser's profile of the library
// (cmake/box2d.cmake): columns of boxes held upright on slide joints, each new box pushed down
// and swept while it falls fast, groups taken out, the bottom row lifted by position, and the
// probes' ray casts and box queries. Its numbers only steer the optimiser; it checks nothing.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kColumns = 6;
constexpr int kTallest = 8;
constexpr float kScale = 0.55f;
constexpr float kPitch = 1.6f * kScale;
constexpr float kStep = 1.0f / 60.0f;

// The world owns the bodies, so a pointer must leave `beads` when its body is destroyed.
struct Column {
  b2Body* floor = nullptr;
  std::vector<b2Body*> beads;
};

// Returning 1 leaves the ray at full length and true lets the query go on, so every fixture met is
// counted, not just the nearest.
struct Counter final : b2RayCastCallback, b2QueryCallback {
  int hits = 0;
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
    ++hits;
    return 1.0f;
  }
  bool ReportFixture(b2Fixture*) override {
    ++hits;
    return true;
  }
};

b2Body* Box(b2World& world, b2BodyType type, b2Vec2 at, float width, float height) {
  b2BodyDef def;
  def.type = type;
  def.position = at;
  def.fixedRotation = type == b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(width / 2, height / 2);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.density = 1.0f;
  fixture.friction = 0.0f;
  body->CreateFixture(&fixture);
  return body;
}

b2Body* Bead(b2World& world, float x, float y) {
  b2Body* bead = Box(world, b2_dynamicBody, {x, y}, 1.5f * kScale, 1.57f * kScale);
  b2MassData mass;
  bead->GetMassData(&mass);
  // Scales the inertia to a mass of 1; this has to come before the mass is overwritten, or the
  // factor would be 1.
  mass.I *= 1.0f / mass.mass;
  mass.mass = 1.0f;
  bead->SetMassData(&mass);
  b2BodyDef anchorDef;
  anchorDef.position = bead->GetPosition();
  b2Body* anchor = world.CreateBody(&anchorDef);
  b2PrismaticJointDef joint;
  // The anchor is static by default and has no fixture, so it collides with nothing; the joint
  // leaves the bead only vertical travel.
  joint.Initialize(anchor, bead, bead->GetPosition(), {0.0f, 1.0f});
  world.CreateJoint(&joint);
  return bead;
}

}  // namespace

// The library is built without its clock, as the game times nothing with it
// (platform/physics/body_registry.cpp).
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

int main() {
  b2World world({0.0f, -9.81f});
  std::array<Column, kColumns> columns;
  for (int c = 0; c < kColumns; ++c) {
    const float x = static_cast<float>(c) * kPitch;
    columns[c].floor = Box(world, b2_staticBody, {x, 0.0f}, 1.28f * kScale, 0.48f * kScale);
    for (int r = 0; r < 3; ++r)
      columns[c].beads.push_back(Bead(world, x, static_cast<float>(r + 1) * kPitch));
  }
  std::uint32_t seed = 1;
  // The fixed seed makes each run draw the same numbers. The product wraps at 32 bits, and the
  // shift drops the low bits, which repeat soonest. `n` must not be 0.
  auto roll = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  Counter counter;
  int rising = 0;
  for (int step = 0; step < 3000; ++step) {
    if (step % 40 == 0) {
      Column& column = columns[roll(kColumns)];
      // Measured from the floor, which rises during the run: 9 pitches of 0.88 put the new bead
      // 7.92 above it.
      const b2Vec2 top = column.floor->GetPosition() + b2Vec2(0.0f, (kTallest + 1) * kPitch);
      b2Body* bead = Bead(world, top.x, top.y);
      bead->ApplyLinearImpulseToCenter({0.0f, -20.0f}, true);
      column.beads.push_back(bead);
      // At seven beads three go, leaving four, so the index is drawn from 7, 6 and then 5.
      if (column.beads.size() > kTallest - 2) {
        for (int i = 0; i < 3; ++i) {
          const auto at =
              column.beads.begin() + roll(static_cast<std::uint32_t>(column.beads.size()));
          // The anchor is reached through the bead's joint, so it has to go before the bead.
          world.DestroyBody((*at)->GetJointList()->other);  // the anchor, and the joint with it
          world.DestroyBody(*at);
          column.beads.erase(at);
        }
      } else if (roll(4) == 0) {
        // Eight steps of an eighth of a pitch lift everything by 0.88 and end well before the next
        // drop, 40 steps on.
        rising = 8;
      }
    }
    if (rising > 0) {
      --rising;
      for (Column& column : columns) {
        b2Body* floor = column.floor;
        floor->SetTransform(floor->GetPosition() + b2Vec2(0.0f, kPitch / 8), 0.0f);
        for (b2Body* bead : column.beads) {
          bead->SetTransform(bead->GetPosition() + b2Vec2(0.0f, kPitch / 8), 0.0f);
          // Anchors move by the same amount as their beads, so the joints see no change.
          for (b2JointEdge* j = bead->GetJointList(); j; j = j->next)
            j->other->SetTransform(j->other->GetPosition() + b2Vec2(0.0f, kPitch / 8), 0.0f);
          bead->SetAwake(true);
        }
      }
    }
    for (Column& column : columns) {
      for (b2Body* bead : column.beads) {
        // Judged on the speed the bead will have once gravity is added, so the flag is set before
        // Step. With a linear slop of 0.005 the limit is 0.3: a bead at rest reaches 0.16 and is
        // not swept, one just pushed to 20 is.
        const b2Vec2 v = bead->GetLinearVelocity() + kStep * world.GetGravity();
        bead->SetBullet(v.LengthSquared() > (b2_linearSlop / kStep) * (b2_linearSlop / kStep));
      }
      if (column.beads.empty()) continue;
      const b2Vec2 from =
          column.beads[roll(static_cast<std::uint32_t>(column.beads.size()))]->GetPosition();
      for (int d = 0; d < 8; ++d) {
        static const std::array<b2Vec2, 8> kWays = {b2Vec2(1, 0),  b2Vec2(1, 1),  b2Vec2(0, 1),
                                                    b2Vec2(-1, 1), b2Vec2(-1, 0), b2Vec2(-1, -1),
                                                    b2Vec2(0, -1), b2Vec2(1, -1)};
        // At 0.8 long, a sideways ray reaches a level bead in the next column, whose near side is
        // about 0.47 away.
        world.RayCast(&counter, from, from + 0.8f * kWays[d]);
      }
      b2AABB box;
      box.lowerBound = from - b2Vec2(0.4f, 0.4f);
      box.upperBound = from + b2Vec2(0.4f, 0.4f);
      world.QueryAABB(&counter, box);
    }
    world.Step(kStep, 8, 3);
  }
  // The status is 0 once any ray or query has met a fixture.
  return counter.hits > 0 ? 0 : 1;
}
