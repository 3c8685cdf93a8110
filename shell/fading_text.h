#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

/// A hint text that slides by `changeAmount` while it fades in from
/// `colorStartAlpha` to opaque, each time its object is enabled (when
/// `startOnEnable`), and snaps back when the object is disabled.
/// Needs a UIText and a RectTransform on its own object.
class FadingText : public platform::Component {
 public:
  bool isAnimationRunning = false;
  platform::Vector2 changeAmount;  // the slide, in the rectangle's anchored units
  float seconds = 1;               // of the slide and the fade
  float colorStartAlpha = 0.5f;
  bool startOnEnable = true;

  platform::UIText* text = nullptr;
  platform::RectTransform* rectTransform = nullptr;
  platform::Vector2 startPos;
  platform::Color startCol;
  platform::Color endCol;

  /// Marks the animation running and starts the slide from where the text stands.
  void StartButtonAnimation();
  /// Stops the slide and puts the text back at `startPos` with `startCol`;
  /// nothing when no animation was started.
  void StopButtonAnimation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Sequence ButtonAnimation();
  platform::Sequence MovePosition(platform::Vector2 endPosition, float duration);
};
