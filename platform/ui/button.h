#pragma once

#include <functional>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace platform {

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
