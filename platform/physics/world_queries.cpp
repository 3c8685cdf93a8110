// Ray and point queries. Box2D's own ray cast skips shapes that contain the
// ray's start, reports hits in no order and aborts on a zero-length ray, so
// the boxes at the origin are gathered separately and the lot sorted here.

#include <algorithm>
#include <cmath>

#include "platform/physics/body_registry.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

// Longer rays are cut here so Box2D never sees an infinite end point.
constexpr float kMaxRayLength = 1.0e5f;

bool OnMask(const b2Fixture* fixture, std::uint32_t mask) {
  const int layer = BodyRegistry::ColliderOf(fixture)->gameObject().layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Every collider whose box contains `point`. Box2D's box query reports boxes
// fattened by its 0.1 margin, so each is confirmed against the real shape.
template <typename Visit>
void ForEachAt(const b2World& world, b2Vec2 point, std::uint32_t mask, Visit visit) {
  struct Query final : b2QueryCallback {
    b2Vec2 point;
    std::uint32_t mask;
    Visit* visit;
    bool ReportFixture(b2Fixture* fixture) override {
      if (OnMask(fixture, mask) && fixture->TestPoint(point))
        (*visit)(BodyRegistry::ColliderOf(fixture));
      return true;
    }
  } query;
  query.point = point;
  query.mask = mask;
  query.visit = &visit;
  b2AABB box;
  box.lowerBound = point;
  box.upperBound = point;
  world.QueryAABB(&query, box);
}

// Every collider on the mask that the segment from `start` to `end` crosses, at `reach` world
// units for the whole segment, as b2World::RayCast would report them: the broad phase is walked
// the same way, but a fixture off the mask is passed over before its shape is tested.
void CastSegment(const b2World& world, b2Vec2 start, b2Vec2 end, float reach, std::uint32_t mask,
                 std::vector<RaycastHit2D>* hits) {
  struct Cast {
    const b2BroadPhase* broadPhase;
    std::vector<RaycastHit2D>* hits;
    std::uint32_t mask;
    float reach;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      const b2Fixture* fixture = proxy->fixture;
      b2RayCastOutput output;
      // The fraction handed back keeps the whole length: every hit, not the nearest.
      if (!OnMask(fixture, mask) || !fixture->RayCast(&output, input, proxy->childIndex))
        return input.maxFraction;
      const float f = output.fraction;
      const b2Vec2 point = (1.0f - f) * input.p1 + f * input.p2;
      hits->push_back({BodyRegistry::ColliderOf(fixture), {point.x, point.y}, f * reach});
      return 1.0f;
    }
  } cast{&world.GetContactManager().m_broadPhase, hits, mask, reach};
  b2RayCastInput input;
  input.maxFraction = 1.0f;
  input.p1 = start;
  input.p2 = end;
  cast.broadPhase->RayCast(&cast, input);
}

// Nearest first, each collider once (a ray starting on an edge can be both inside a box and
// entering it); ties in creation order.
void SortAndDropRepeats(std::vector<RaycastHit2D>& hits) {
  auto serial = [](const RaycastHit2D& h) { return BodyRegistry::SerialOf(*h.collider); };
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance != b.distance ? a.distance < b.distance : serial(a) < serial(b);
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const auto first = hits.begin() + static_cast<std::ptrdiff_t>(kept);
    if (std::none_of(hits.begin(), first,
                     [&](const RaycastHit2D& u) { return u.collider == hits[i].collider; })) {
      hits[kept++] = hits[i];
    }
  }
  hits.resize(kept);
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction,
                                                   float distance, std::uint32_t layerMask) const {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, std::span<const Vector2>(&direction, 1), distance, layerMask,
             std::span<std::vector<RaycastHit2D>>(&hits, 1));
  return hits;
}

void PhysicsWorld::RaycastAll(Vector2 origin, std::span<const Vector2> directions, float distance,
                              std::uint32_t layerMask,
                              std::span<std::vector<RaycastHit2D>> hits) const {
  const b2World& world = registry_->world();
  const b2Vec2 start(origin.x, origin.y);
  for (std::vector<RaycastHit2D>& list : hits) list.clear();
  ForEachAt(world, start, layerMask, [&](BoxCollider2D* c) {
    for (std::vector<RaycastHit2D>& list : hits) list.push_back({c, origin, 0.0f});
  });
  const float reach = std::min(distance, kMaxRayLength);
  for (std::size_t i = 0; i < directions.size() && i < hits.size(); ++i) {
    const Vector2 direction = directions[i];
    const float length = direction.Magnitude();
    if (length > 0.0f && std::isfinite(length) && reach > 0.0f) {
      const Vector2 end = origin + direction * (reach / length);
      CastSegment(world, start, b2Vec2(end.x, end.y), reach, layerMask, &hits[i]);
    }
    SortAndDropRepeats(hits[i]);
  }
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
  BoxCollider2D* found = nullptr;
  ForEachAt(registry_->world(), b2Vec2(point.x, point.y), layerMask, [&](BoxCollider2D* c) {
    if (!found || BodyRegistry::SerialOf(*c) < BodyRegistry::SerialOf(*found)) found = c;
  });
  return found;
}

}  // namespace platform
