#pragma once

#include <functional>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace platform {

/// The commonly advised least size of a touch target, in points (CSS pixels on
/// a web page): about a fingertip.
inline constexpr float kFingerPoints = 44;

/// Where a button drawn over `drawn` (screen pixels) takes touches: at least
/// `side` pixels wide and tall, grown evenly round the drawn rectangle, and
/// slid back onto a screen of `screen` pixels where growing pushed it past an
/// edge (never so far that it leaves part of the drawn button out).
Rect TouchTarget(const Rect& drawn, float side, Vector2 screen);

/// Runs `onClick` for a tap on its RectTransform's rectangle, the way a real
/// button does: the press must land on it (and on no UI above it) and the
/// finger must lift inside it; sliding off before lifting cancels.
class Button : public Component {
 public:
  std::function<void()> onClick;
  /// While false taps on it are caught but do nothing.
  bool interactable = true;
  /// Enter clicks it while it is shown and interactable: the default button
  /// of a dialog. With several shown, the topmost gets the key.
  bool clickOnEnter = false;
  /// The least width and height, in points, over which it takes touches. A
  /// smaller picture gets an invisible margin (TouchTarget), so a button drawn
  /// small on a landscape phone is still as easy to hit as a finger is wide.
  float minTouchPoints = kFingerPoints;
  /// Multiplies the colour of a UIImage on the same object while pressed.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

  /// Held down by a finger that went down on it.
  bool isPressed() const;
  /// Runs onClick now, as a tap would.
  void Click();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
