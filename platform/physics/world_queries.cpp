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

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction,
                                                   float distance, std::uint32_t layerMask) const {
  const b2World& world = registry_->world();
  const b2Vec2 start(origin.x, origin.y);
  std::vector<RaycastHit2D> hits;
  ForEachAt(world, start, layerMask, [&](BoxCollider2D* c) { hits.push_back({c, origin, 0.0f}); });

  const float length = direction.Magnitude();
  const float reach = std::min(distance, kMaxRayLength);
  if (length > 0.0f && std::isfinite(length) && reach > 0.0f) {
    struct Cast final : b2RayCastCallback {
      std::vector<RaycastHit2D>* hits;
      std::uint32_t mask;
      float reach;
      float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& /*normal*/,
                          float fraction) override {
        if (!OnMask(fixture, mask)) return -1.0f;  // as if not there
        hits->push_back({BodyRegistry::ColliderOf(fixture), {point.x, point.y}, fraction * reach});
        return 1.0f;  // keep the full length: every hit, not the nearest
      }
    } cast;
    cast.hits = &hits;
    cast.mask = layerMask;
    cast.reach = reach;
    const Vector2 end = origin + direction * (reach / length);
    world.RayCast(&cast, start, b2Vec2(end.x, end.y));
  }

  // Nearest first, each collider once (a ray starting on an edge can be
  // both inside a box and entering it); ties in creation order.
  auto serial = [](const RaycastHit2D& h) { return BodyRegistry::SerialOf(*h.collider); };
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance != b.distance ? a.distance < b.distance : serial(a) < serial(b);
  });
  std::vector<RaycastHit2D> unique;
  unique.reserve(hits.size());
  for (const RaycastHit2D& h : hits) {
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const RaycastHit2D& u) { return u.collider == h.collider; });
    if (!seen) unique.push_back(h);
  }
  return unique;
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
  BoxCollider2D* found = nullptr;
  ForEachAt(registry_->world(), b2Vec2(point.x, point.y), layerMask, [&](BoxCollider2D* c) {
    if (!found || BodyRegistry::SerialOf(*c) < BodyRegistry::SerialOf(*found)) found = c;
  });
  return found;
}

}  // namespace platform
