/*
 * Records where a moving object has been and turns those points into a triangle strip. Update
 * drops old points from the front of the queue and adds new ones at the back, so the queue stays
 * in time order. BuildStrip walks it backwards from the newest point and changes nothing, so it
 * can run for any given time.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

namespace {
double Now(const Component& c) { return c.engine().time ? c.engine().time->time : 0.0; }
}  // namespace

void TrailRenderer::Update() {
  const double now = Now(*this);
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  // Expiry comes before this check, so a trail that stopped emitting still shrinks.
  if (!emitting) return;
  const Vector3 at = transform().position();
  // Squared to compare without a square root: a distance of 0.1 becomes 0.01.
  const float minSqr = minVertexDistance * minVertexDistance;
  if (points_.empty() || (at - points_.back().position).SqrMagnitude() >= minSqr) {
    points_.push_back({at, now});
  }
}

std::vector<TrailVertex> TrailRenderer::BuildStrip() const { return BuildStrip(Now(*this)); }

std::vector<TrailVertex> TrailRenderer::BuildStrip(double now) const {
  // Newest first: the object's own position heads the trail, so the ribbon
  // stays attached even between recorded points.
  std::vector<Vector2> line;
  line.reserve(points_.size() + 1);
  if (emitting) line.push_back(transform().position().xy());
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // Checked again because `now` may be later than the last Update; the points after this one are
    // older still, so the walk can end.
    if (now - it->time > time) break;
    const Vector2 p = it->position.xy();
    // Points within 0.00001 units of the last kept one would make a segment with no usable
    // direction.
    if (!line.empty() && (p - line.back()).SqrMagnitude() < 1e-10f) continue;
    line.push_back(p);
  }
  std::vector<TrailVertex> strip;
  if (line.size() < 2) return strip;

  // Distance from the head to each point: segments of 3 and 1 give 0, 3, 4, so u below is 0, 0.75,
  // 1.
  std::vector<float> along(line.size(), 0.0f);
  for (std::size_t i = 1; i < line.size(); ++i)
    along[i] = along[i - 1] + (line[i] - line[i - 1]).Magnitude();
  const float length = along.back();

  strip.reserve(line.size() * 2);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The side direction at a point bisects its two segments, so joints keep their width.
    const Vector2 ahead = i + 1 < line.size() ? line[i + 1] - line[i] : line[i] - line[i - 1];
    // The head has no segment behind it and the tail none ahead, so each uses its one segment
    // twice.
    const Vector2 behind = i > 0 ? line[i] - line[i - 1] : ahead;
    const float la = ahead.Magnitude(), lb = behind.Magnitude();
    Vector2 dir = (la > 0 ? ahead / la : Vector2{}) + (lb > 0 ? behind / lb : Vector2{});
    // On an exact reversal the two unit vectors cancel out; the segment ahead then decides, which
    // also keeps the next division away from zero.
    if (dir.SqrMagnitude() < 1e-12f) dir = la > 0 ? ahead / la : Vector2{1, 0};
    dir = dir / dir.Magnitude();
    const Vector2 side{-dir.y, dir.x};
    const float u = length > 0 ? along[i] / length : 0.0f;
    // With widths 1 and 0, u = 0.75 gives a width of 0.25, so 0.125 to each side.
    const float half = (startWidth + (endWidth - startWidth) * u) * 0.5f;
    const Color c = colorGradient.Evaluate(u);
    strip.push_back({line[i] + side * half, c});
    strip.push_back({line[i] - side * half, c});
  }
  return strip;
}

}  // namespace platform
