#include "platform/backend/headless/headless_backend.h"

#include "platform/input/input.h"

namespace platform {

void HeadlessBackend::ScheduleTap(long long frame, Vector2 point) {
  SchedulePress(frame, 0, point);
  ScheduleRelease(frame + 1, 0, point);
}

void HeadlessBackend::SchedulePress(long long frame, std::int64_t pointer, Vector2 point) {
  script_.emplace(frame, Scripted{true, pointer, point});
}

void HeadlessBackend::ScheduleRelease(long long frame, std::int64_t pointer, Vector2 point) {
  script_.emplace(frame, Scripted{false, pointer, point});
}

void HeadlessBackend::ScheduleKey(long long frame, Key key) { keys_.emplace(frame, key); }

void HeadlessBackend::ScheduleFocusLoss(long long frame) { focusLosses_.emplace(frame, true); }

void HeadlessBackend::ScheduleHover(long long frame, Vector2 point) {
  hovers_.emplace(frame, point);
}

bool HeadlessBackend::PollEvents(long long frame, Input& input, Screen& screen) {
  if (hook_) hook_(frame);
  screen = screen_;
  auto [first, last] = script_.equal_range(frame);
  for (auto it = first; it != last; ++it) {
    const Scripted& s = it->second;
    if (s.down) {
      input.PointerDown(s.pointer, s.point);
    } else {
      input.PointerUp(s.pointer, s.point);
    }
  }
  script_.erase(first, last);
  auto [firstKey, lastKey] = keys_.equal_range(frame);
  for (auto it = firstKey; it != lastKey; ++it) input.KeyDown(it->second);
  keys_.erase(firstKey, lastKey);
  auto [firstHover, lastHover] = hovers_.equal_range(frame);
  for (auto it = firstHover; it != lastHover; ++it) input.PointerHover(it->second);
  hovers_.erase(firstHover, lastHover);
  if (focusLosses_.erase(frame) > 0) input.FocusLost();
  return !quit_;
}

}  // namespace platform
