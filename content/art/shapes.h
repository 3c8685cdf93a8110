#pragma once

#include <algorithm>
#include <cmath>

#include "content/art/paint_math.h"

namespace content::art {

// Signed distance functions: negative inside, in pixels.

inline float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

struct CornerRadii {
  float top_left, top_right, bottom_left, bottom_right;
};

inline float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, CornerRadii radii) {
  const Vec2 q0 = p - centre;
  const float r = q0.x > 0 ? (q0.y < 0 ? radii.top_right : radii.bottom_right)
                           : (q0.y < 0 ? radii.top_left : radii.bottom_left);
  const Vec2 q{std::abs(q0.x) - half.x + r, std::abs(q0.y) - half.y + r};
  return std::min(std::max(q.x, q.y), 0.0f) + Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) -
         r;
}

inline float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  return SdRoundBox(p, centre, half, {radius, radius, radius, radius});
}

inline float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - radius;
}

inline float SdTriangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2) {
  const Vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  const Vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  const Vec2 pq0 = v0 - e0 * Clamp01(Dot(v0, e0) / Dot(e0, e0));
  const Vec2 pq1 = v1 - e1 * Clamp01(Dot(v1, e1) / Dot(e1, e1));
  const Vec2 pq2 = v2 - e2 * Clamp01(Dot(v2, e2) / Dot(e2, e2));
  const float s = Cross(e0, e2) > 0 ? 1.0f : -1.0f;
  const float d = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
  const float side = std::min({s * Cross(v0, e0), s * Cross(v1, e1), s * Cross(v2, e2)});
  return -std::sqrt(d) * (side < 0 ? -1.0f : 1.0f);
}

// A five-pointed star with one point straight up; inner_ratio is how deep the
// valleys between the points go.
inline float SdStar5(Vec2 p, Vec2 centre, float radius, float inner_ratio) {
  const Vec2 k1{0.809016994f, -0.587785252f};
  const Vec2 k2{-k1.x, k1.y};
  Vec2 q{std::abs(p.x - centre.x), centre.y - p.y};  // y up from here on
  q = q - k1 * (2.0f * std::max(Dot(k1, q), 0.0f));
  q = q - k2 * (2.0f * std::max(Dot(k2, q), 0.0f));
  q.x = std::abs(q.x);
  q.y -= radius;
  const Vec2 ba = Vec2{-k1.y, k1.x} * inner_ratio - Vec2{0, 1};
  const float h = std::clamp(Dot(q, ba) / Dot(ba, ba), 0.0f, radius);
  const float sign = (q.y * ba.x - q.x * ba.y) < 0 ? -1.0f : 1.0f;
  return Length(q - ba * h) * sign;
}

// Outward unit normal of a distance field, by central differences; only used
// for bevel lighting, so a rough estimate is fine.
template <typename Sdf>
Vec2 Normal(const Sdf& sdf, Vec2 p) {
  const float e = 0.5f;
  const Vec2 g{sdf(p + Vec2{e, 0}) - sdf(p - Vec2{e, 0}),
               sdf(p + Vec2{0, e}) - sdf(p - Vec2{0, e})};
  const float len = Length(g);
  return len > 1e-6f ? g * (1.0f / len) : Vec2{0, 0};
}

}  // namespace content::art
