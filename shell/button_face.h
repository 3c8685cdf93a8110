#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
class RectTransform;
class UIImage;
}  // namespace platform

/// The face of a raised button: while a finger holds the button down, the
/// face sinks onto the lip below it and darkens, and it springs back when the
/// finger lifts or slides off. The button's own rectangle never moves, so
/// where a tap counts stays put.
class ButtonFace : public platform::Component {
 public:
  platform::Button* button = nullptr;
  platform::RectTransform* face = nullptr;
  platform::UIImage* faceImage = nullptr;
  /// The face's place when up, and how far it sinks (reference pixels).
  platform::Vector2 upPosition;
  float depth = 10;
  platform::Color upColor = platform::Color::White();
  platform::Color downColor = platform::Color::White();

  bool isDown() const { return down_; }

 protected:
  void Update() override;

 private:
  bool down_ = false;
};
