#include "platform/core/vec.h"

namespace platform {

namespace {
template <typename V>
V Step(V current, V target, float maxStep) {
  const V delta = target - current;
  const float distance = delta.Magnitude();
  // Landing exactly (not by adding a rounded step) is what lets motions end on
  // an equality test.
  if (distance <= maxStep || distance == 0.0f) return target;
  return current + delta * (maxStep / distance);
}
}  // namespace

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep) {
  return Step(current, target, maxStep);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
  return Step(current, target, maxStep);
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace platform
