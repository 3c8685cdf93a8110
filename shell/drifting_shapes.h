#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace platform {
class RectTransform;
}

/// A slow, living background: shapes that rise across their canvas, swaying a little, and
/// come back in from below. The game draws a frame only when it changes, so this steps the
/// shapes `stepsPerSecond` times a second, not every frame: the frames between are unchanged
/// and cost nothing. With the player's reduced-motion choice the shapes stand still.
class DriftingShapes : public platform::Component {
 public:
  /// One shape: where it starts, as a fraction of its canvas (0 to 1, from the bottom left),
  /// how fast it rises (canvas heights a second) and how far it sways (reference pixels).
  struct Shape {
    platform::RectTransform* rect = nullptr;
    float x = 0;
    float y = 0;
    float rise = 0.01f;
    float sway = 20;
    float phase = 0;
  };
  std::vector<Shape> shapes;
  float stepsPerSecond = 10;

  /// Seconds of drift shown (none while still).
  float driftSeconds() const { return shown_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place(float seconds);

  bool still_ = false;
  float elapsed_ = 0;
  float shown_ = 0;
};
