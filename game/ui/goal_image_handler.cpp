/*
 * Takes goal counts in and reports them to the trace. Each public setter goes through a Write
 * helper that clamps the value, sets the completed flag at 0 and returns whether the stored value
 * changed; TraceValues emits both values only if it did.
 */
#include "game/ui/goal_image_handler.h"

#include <algorithm>
#include <string>

#include "platform/app/trace.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void GoalImageHandler::Awake() { goalImage = GetComponent<platform::UIImage>(); }

void GoalImageHandler::SetCurrentValue(std::int32_t value) {
  if (WriteCurrentValue(value)) TraceValues();
}

void GoalImageHandler::SetInvisibleCurrentValue(std::int32_t value) {
  if (WriteInvisibleCurrentValue(value)) TraceValues();
}

void GoalImageHandler::SetGoalText(ColorType color, std::int32_t /*currentValue*/,
                                   std::int32_t goalValue) {
  colorType = color;
  // Both writes run before the test: called inside the ||, the second would be skipped whenever
  // the first changed something.
  const bool visibleChanged = WriteCurrentValue(goalValue);
  const bool hiddenChanged = WriteInvisibleCurrentValue(goalValue);
  if (visibleChanged || hiddenChanged) TraceValues();
}

bool GoalImageHandler::WriteCurrentValue(std::int32_t value) {
  // A met goal stays met: late trails must not reopen it.
  if (currentValue_ == 0) return false;
  const std::int32_t before = currentValue_;
  // Zero is the floor, so no write can show a negative count.
  currentValue_ = std::max(value, std::int32_t{0});
  if (goalText) goalText->text = std::to_string(currentValue_);
  if (currentValue_ == 0) {
    if (goalText) goalText->gameObject().SetActive(false);
    if (checkIcon) checkIcon->SetActive(true);
    isCompleted = true;
  }
  // A repeated value returns false, so it adds no trace event.
  return currentValue_ != before;
}

bool GoalImageHandler::WriteInvisibleCurrentValue(std::int32_t value) {
  // The start value -5 passes this test. From 3, a write of -1 stores 0, and a later 2 is then
  // ignored.
  if (invisibleCurrentValue_ == 0) return false;
  const std::int32_t before = invisibleCurrentValue_;
  invisibleCurrentValue_ = std::max(value, std::int32_t{0});
  if (invisibleCurrentValue_ == 0) isInvisibleCompleted = true;
  return invisibleCurrentValue_ != before;
}

void GoalImageHandler::TraceValues() const {
  engine().trace->Emit("goal", [&](auto& j) {
    j["color"] = ColorTypeName(colorType);
    j["hidden"] = invisibleCurrentValue_;
    j["visible"] = currentValue_;
  });
}

}  // namespace Pomelo
