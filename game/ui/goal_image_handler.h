#pragma once

#include <cstdint>

#include "game/base/color_type.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace Pomelo {

/// One goal counter: the goal colour's bead picture, the number still to
/// collect, and a check icon once it is met. It keeps two values: the hidden
/// one drops the moment a bead explodes, the visible one when that bead's
/// trail arrives. Both start at -5 (no goal written yet) and, once 0, stay 0.
class GoalImageHandler : public platform::Component {
 public:
  platform::UIText* goalText = nullptr;       // template reference: shows the visible value
  platform::UIImage* goalImage = nullptr;     // the counter's own image, taken at creation
  platform::GameObject* checkIcon = nullptr;  // template reference: shown when met
  ColorType colorType = ColorType::RED;       // COLORFUL counts beads of every colour
  bool isCompleted = false;                   // the visible value has reached 0
  bool isInvisibleCompleted = false;          // the hidden value has reached 0

  /// The visible value.
  std::int32_t CurrentValue() const { return currentValue_; }
  /// Writes the visible value (negatives count as 0) and shows it; at 0 hides
  /// the number, shows the check icon and sets isCompleted. Ignored once it is 0.
  void SetCurrentValue(std::int32_t value);
  /// The hidden value.
  std::int32_t InvisibleCurrentValue() const { return invisibleCurrentValue_; }
  /// Writes the hidden value (negatives count as 0); at 0 sets
  /// isInvisibleCompleted. Ignored once it is 0.
  void SetInvisibleCurrentValue(std::int32_t value);
  /// Makes this the counter of `goalValue` beads of `colorType`: both values (its picture is
  /// the goal panel's to set, from the theme). `currentValue` is not used.
  void SetGoalText(ColorType colorType, std::int32_t currentValue, std::int32_t goalValue);

 protected:
  void Awake() override;

 private:
  // Each setter reports to the trace; SetGoalText writes both quietly and
  // reports once, so the trace never shows a half-written counter.
  bool WriteCurrentValue(std::int32_t value);
  bool WriteInvisibleCurrentValue(std::int32_t value);
  void TraceValues() const;

  std::int32_t currentValue_ = -5;
  std::int32_t goalValue_ = 0;  // kept with the counter; nothing reads it
  std::int32_t invisibleCurrentValue_ = -5;
};

}  // namespace Pomelo
