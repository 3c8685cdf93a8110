/*
 * Replays scripted input by frame number: the Schedule calls file entries in multimaps keyed by
 * frame, and PollEvents hands the current frame's entries to Input and erases them. Only an exact
 * frame number matches, so an entry for a frame already past stays undelivered. Kinds go out in a
 * fixed order (fingers, keys, hovers, focus loss, wheel), and within one kind in the order they
 * were scheduled.
 */
#include "platform/backend/headless/headless_backend.h"

#include "platform/input/input.h"

namespace platform {

void HeadlessBackend::ScheduleTap(long long frame, Vector2 point) {
  // A tap needs two polls: scheduled for frame 10, it goes down in 10 and up in 11.
  SchedulePress(frame, 0, point);
  ScheduleRelease(frame + 1, 0, point);
}

void HeadlessBackend::SchedulePress(long long frame, std::int64_t pointer, Vector2 point) {
  script_.emplace(frame, Scripted{Press::Down, pointer, point});
}

void HeadlessBackend::ScheduleRelease(long long frame, std::int64_t pointer, Vector2 point) {
  script_.emplace(frame, Scripted{Press::Up, pointer, point});
}

void HeadlessBackend::ScheduleMove(long long frame, std::int64_t pointer, Vector2 point) {
  script_.emplace(frame, Scripted{Press::Move, pointer, point});
}

void HeadlessBackend::ScheduleWheel(long long frame, float notches) {
  wheel_.emplace(frame, notches);
}

void HeadlessBackend::ScheduleKey(long long frame, Key key) { keys_.emplace(frame, key); }

void HeadlessBackend::ScheduleFocusLoss(long long frame) { focusLosses_.emplace(frame, true); }

void HeadlessBackend::ScheduleHover(long long frame, Vector2 point) {
  hovers_.emplace(frame, point);
}

bool HeadlessBackend::PollEvents(long long frame, Input& input, Screen& screen) {
  // Runs before the lookups, so what the hook schedules for this frame is still delivered in it.
  if (hook_) hook_(frame);
  screen = screen_;
  auto [first, last] = script_.equal_range(frame);
  for (auto it = first; it != last; ++it) {
    const Scripted& s = it->second;
    switch (s.press) {
      case Press::Down:
        input.PointerDown(s.pointer, s.point);
        break;
      case Press::Up:
        input.PointerUp(s.pointer, s.point);
        break;
      case Press::Move:
        input.PointerMove(s.pointer, s.point);
        break;
    }
  }
  script_.erase(first, last);
  auto [firstKey, lastKey] = keys_.equal_range(frame);
  for (auto it = firstKey; it != lastKey; ++it) input.KeyDown(it->second);
  keys_.erase(firstKey, lastKey);
  auto [firstHover, lastHover] = hovers_.equal_range(frame);
  for (auto it = firstHover; it != lastHover; ++it) input.PointerHover(it->second);
  hovers_.erase(firstHover, lastHover);
  // Several losses in one frame become a single call.
  if (focusLosses_.erase(frame) > 0) input.FocusLost();
  auto [firstTurn, lastTurn] = wheel_.equal_range(frame);
  for (auto it = firstTurn; it != lastTurn; ++it) input.Wheel(it->second);
  wheel_.erase(firstTurn, lastTurn);
  return !quit_;
}

}  // namespace platform
