#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/core/vec.h"

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// Keys a game may read; a backend reports the ones its device has.
enum class Key : std::uint8_t {
  Enter,   // Return or the keypad's Enter
  Escape,  // also a phone's back key
  Space,
  Left,
  Right,
  Up,
  Down,
  // The digits of the main row or the keypad.
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  PageUp,
  PageDown,
  Home,
  End,
  M,
  Minus,  // minus, or the keypad's
  Plus,   // plus or equals (plus unshifted), or the keypad's plus
};

/// One touch as the game sees it in this frame. Positions are screen pixels,
/// origin at the top-left corner, y downward (as in a screenshot).
struct Touch {
  std::int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

/// Touch input, fed by a backend with raw pointer events and read by the game
/// once per frame. Real touches and the mouse arrive as one stream.
///
/// The first touch is the first finger that goes down while none is down. A
/// touch that begins and ends between two frames still shows Began in one
/// frame and Ended in the next, so no tap is lost.
class Input {
 public:
  // Backend side: queue raw events between frames.
  void PointerDown(std::int64_t pointer, Vector2 position);
  void PointerMove(std::int64_t pointer, Vector2 position);
  void PointerUp(std::int64_t pointer, Vector2 position);
  /// A key went down (held keys repeating are not reported again).
  void KeyDown(Key key);
  /// The secondary button (a mouse's right button) was clicked at `position`
  /// (screen pixels). It never makes a touch.
  void SecondaryClick(Vector2 position);
  /// The app lost the player: its window lost the focus, was minimised or hidden, or went to
  /// the background.
  void FocusLost();
  /// A pointer that presses nothing (a mouse) rests at `position` over the screen.
  void PointerHover(Vector2 position);
  /// That pointer left the screen.
  void PointerHoverEnd();
  /// A mouse wheel (or a touchpad's scroll) turned by `notches`: positive
  /// away from the user, as to scroll up. Turns between two frames add up.
  void Wheel(float notches);
  /// Turns the queued events into this frame's touches and keys (frame phase "input").
  void BeginFrame();

  // Game side.
  /// Touches shown this frame (at most one while multi-touch is off).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `index` of this frame, in the order the fingers went down; index must be < touchCount().
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  /// The primary pointer (first touch or left mouse button) went down this frame.
  bool primaryPointerDown() const { return primaryDown_; }
  /// The key went down since the previous frame.
  bool GetKeyDown(Key key) const { return (keysDown_ & KeyBit(key)) != 0; }
  /// Where the secondary button was clicked since the previous frame (the
  /// last click, if several), or none.
  std::optional<Vector2> secondaryClick() const { return secondaryClick_; }
  /// The app lost the player since the previous frame.
  bool focusLost() const { return focusLost_; }
  /// Where a mouse pointer is over the screen (pressed or not), or none: it is
  /// outside, or the device has no such pointer.
  std::optional<Vector2> hoverPosition() const { return hover_; }
  /// How far the wheel turned since the previous frame, in notches (see Wheel); 0 when still.
  float wheel() const { return wheel_; }
  /// Off: every finger after the first is ignored until all are up.
  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool multiTouchEnabled() const { return multiTouch_; }

 private:
  enum class Kind : std::uint8_t { Down, Move, Up };
  struct Event {
    Kind kind;
    std::int64_t pointer;
    Vector2 position;
  };
  static std::uint32_t KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
  Touch* Find(std::int64_t pointer);
  bool Apply(const Event& e);

  std::deque<Event> queue_;
  std::vector<Touch> touches_;
  std::vector<std::int64_t> ignored_;  // fingers that went down while multi-touch was off
  bool primaryDown_ = false;
  std::uint32_t keysQueued_ = 0;
  std::uint32_t keysDown_ = 0;
  std::optional<Vector2> secondaryQueued_;
  std::optional<Vector2> secondaryClick_;
  bool focusLostQueued_ = false;
  bool focusLost_ = false;
  std::optional<Vector2> hoverQueued_;
  std::optional<Vector2> hover_;
  float wheelQueued_ = 0;
  float wheel_ = 0;
  bool multiTouch_ = true;
};

}  // namespace platform
