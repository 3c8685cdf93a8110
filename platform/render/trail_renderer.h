#pragma once

#include <deque>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/renderer.h"

namespace platform {

/// A point the trail's object passed, in world space, with the frame time then.
struct TrailPoint {
  Vector3 position;
  double time = 0;
};

/// One corner of the trail's triangle strip, in world space.
struct TrailVertex {
  Vector2 position;
  Color color;
};

/// A ribbon behind a moving object. Each frame it records where the object
/// is; points fade out of it `time` seconds after they were recorded. Width
/// and colour run along its length, from the object (0) to the tail (1).
class TrailRenderer : public Renderer {
 public:
  /// An emitting trail with no points yet.
  TrailRenderer() : Renderer(RendererKind::Trail) {}

  /// Seconds a recorded point stays in the trail.
  float time = 5;
  /// World width at the object's end and at the tail's end.
  float startWidth = 1;
  float endWidth = 0;
  Gradient colorGradient;
  /// While false no new points are recorded and the trail shrinks away.
  bool emitting = true;
  /// A new point is recorded only this far (world units) from the last one.
  float minVertexDistance = 0.1f;

  /// Forgets every recorded point, for an object that jumps somewhere new.
  void Clear() { points_.clear(); }
  /// Points recorded and not yet expired, oldest first.
  const std::deque<TrailPoint>& points() const { return points_; }
  /// The trail at `now` as a triangle strip, two vertices per point from the object's current
  /// position back to the tail; empty for fewer than two points.
  std::vector<TrailVertex> BuildStrip(double now) const;
  /// The strip at the current frame time.
  std::vector<TrailVertex> BuildStrip() const;

 protected:
  void Update() override;
  /// Starts empty each time it becomes active, so a pooled trail does not
  /// draw a streak from where it was last used.
  void OnRendererEnable() override { Clear(); }

 private:
  std::deque<TrailPoint> points_;
};

}  // namespace platform
