#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/app/backend.h"
#include "platform/core/screen.h"
#include "platform/core/vec.h"
#include "platform/input/input.h"

namespace platform {

/// No window: every frame lasts exactly 1/60 s and touches come from a script.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Screen screen = {}) : screen_(screen) {}
  /// The screen from the next frame on: a window resized, a phone turned.
  void SetScreen(Screen screen) { screen_ = screen; }

  /// A touch of the first finger that begins at `point` in frame `frame` and
  /// ends there in the next frame.
  void ScheduleTap(long long frame, Vector2 point);
  /// A finger going down (or up) at `point` in frame `frame`.
  void SchedulePress(long long frame, std::int64_t pointer, Vector2 point);
  void ScheduleRelease(long long frame, std::int64_t pointer, Vector2 point);
  /// A key going down in frame `frame`.
  void ScheduleKey(long long frame, Key key);
  /// The app losing the player (focus, minimised) in frame `frame`.
  void ScheduleFocusLoss(long long frame);
  /// A mouse pointer resting at `point` from frame `frame` on.
  void ScheduleHover(long long frame, Vector2 point);
  /// A finger that is down moving to `point` in frame `frame`.
  void ScheduleMove(long long frame, std::int64_t pointer, Vector2 point);
  /// The wheel turning by `notches` in frame `frame` (positive away from the user).
  void ScheduleWheel(long long frame, float notches);
  /// Called before each frame's input phase with the frame number; lets a
  /// driver schedule taps that depend on the scene (a column's tile point).
  void SetFrameHook(std::function<void(long long frame)> hook) { hook_ = std::move(hook); }
  void RequestQuit() { quit_ = true; }
  /// Draws each frame somewhere offscreen (for screenshots); none by default.
  void SetRenderer(std::function<void(Scene&)> render) { render_ = std::move(render); }

  bool PollEvents(long long frame, Input& input, Screen& screen) override;
  float FrameDelta(const Application&) override { return 1.0f / 60.0f; }
  void Render(Scene& scene) override {
    if (render_) render_(scene);
  }

 private:
  enum class Press : std::uint8_t { Down, Up, Move };
  struct Scripted {
    Press press;
    std::int64_t pointer;
    Vector2 point;
  };
  std::multimap<long long, Key> keys_;
  std::multimap<long long, Vector2> hovers_;
  std::multimap<long long, bool> focusLosses_;
  std::multimap<long long, float> wheel_;
  Screen screen_;
  std::multimap<long long, Scripted> script_;
  std::function<void(long long)> hook_;
  std::function<void(Scene&)> render_;
  bool quit_ = false;
};

}  // namespace platform
