#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_layout.h"

namespace platform {

class Button;

/// Routes the primary touch to the HUD once a frame. A press goes to the
/// topmost thing under it (higher canvas sorting order first, then later in
/// draw order): a button, or an image that catches taps. What it lands on
/// keeps it, so nothing below sees it. A button fires when the same finger
/// lifts inside its rectangle, if it is still active, enabled and interactable.
/// Enter clicks the topmost shown button that asks for it (clickOnEnter).
class UIEvents : public SceneSystem {
 public:
  /// Made by Scene::System on first use.
  explicit UIEvents(Scene& scene) : scene_(scene) {}

  /// The UI phase of the frame: routes this frame's touches.
  void RouteInput() override { ProcessFrame(); }
  /// Handles this frame's touches; later calls in the same frame do nothing.
  void ProcessFrame();
  /// True when this frame's primary press landed on the HUD, so the world
  /// should ignore it. The UI phase has routed the press before any component
  /// asks; a system made later in the frame routes it on this first call.
  bool pressCapturedThisFrame();
  /// The topmost HUD element that would catch a tap at `screen` (pixels, top-left origin), or none.
  bool IsPointerOverUI(Vector2 screen) const;
  /// The button a press at `screen` would go to, or null (nothing there, or
  /// something that is not a button catches it first).
  Button* ButtonAt(Vector2 screen) const { return HitTest(screen).button; }
  /// The button a finger is holding down, or null.
  const Button* pressedButton() const { return pressed_; }
  /// Drops a button that is going away.
  void Forget(const Button& button);
  /// Lets go of the button a finger holds, so lifting the finger clicks
  /// nothing: the finger has started to drag what lies under it (a scroll).
  void CancelPress() { pressed_ = nullptr; }

 private:
  struct Hit {
    bool caught = false;
    Button* button = nullptr;
  };
  Hit HitTest(Vector2 screen) const;
  Button* EnterButton() const;

  Scene& scene_;
  std::uint64_t processedFrame_ = ~std::uint64_t{0};
  bool captured_ = false;
  Button* pressed_ = nullptr;
  std::int64_t pressedFinger_ = 0;
};

}  // namespace platform
