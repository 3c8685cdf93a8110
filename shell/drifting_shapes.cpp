#include "shell/drifting_shapes.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/ui/rect_transform.h"
#include "shell/player_prefs.h"

namespace {
// A shape leaves the top and comes back below this far outside the canvas, so it never pops
// in or out where it can be seen.
constexpr float kOutside = 0.15f;
constexpr float kSwaysPerSecond = 0.08f;
}  // namespace

void DriftingShapes::Start() {
  still_ = ReadPlayerPrefs(*engine().settings).reducedMotion;
  Place(0);
}

void DriftingShapes::Update() {
  if (still_ || stepsPerSecond <= 0) return;
  elapsed_ += engine().time->deltaTime;
  if (elapsed_ - shown_ < 1 / stepsPerSecond) return;
  Place(elapsed_);
}

void DriftingShapes::Place(float seconds) {
  shown_ = seconds;
  constexpr float kLoop = 1 + 2 * kOutside;
  for (const Shape& s : shapes) {
    if (!s.rect) continue;
    const float risen = std::fmod(s.y + kOutside + s.rise * seconds, kLoop) - kOutside;
    s.rect->anchorMin = s.rect->anchorMax = {s.x, risen};
    const float turn = 2 * 3.14159265f * (kSwaysPerSecond * seconds + s.phase);
    s.rect->anchoredPosition = {s.sway * std::sin(turn), 0};
  }
}
