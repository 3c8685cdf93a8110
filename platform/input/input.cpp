#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace platform {

void Input::PointerDown(std::int64_t pointer, Vector2 position) {
  queue_.push_back({Kind::Down, pointer, position});
}

void Input::PointerMove(std::int64_t pointer, Vector2 position) {
  queue_.push_back({Kind::Move, pointer, position});
}

void Input::PointerUp(std::int64_t pointer, Vector2 position) {
  queue_.push_back({Kind::Up, pointer, position});
}

void Input::KeyDown(Key key) { keysQueued_ |= KeyBit(key); }

void Input::SecondaryClick(Vector2 position) { secondaryQueued_ = position; }

void Input::FocusLost() { focusLostQueued_ = true; }

void Input::PointerHover(Vector2 position) { hoverQueued_ = position; }

void Input::PointerHoverEnd() { hoverQueued_.reset(); }
void Input::Wheel(float notches) { wheelQueued_ += notches; }

Touch* Input::Find(std::int64_t pointer) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [pointer](const Touch& t) { return t.fingerId == pointer; });
  return it == touches_.end() ? nullptr : &*it;
}

// Returns false when the event must wait for a later frame, and true when it is used up, which
// includes a move or an up of a finger that has no touch.
bool Input::Apply(const Event& e) {
  Touch* t = Find(e.pointer);
  switch (e.kind) {
    case Kind::Down:
      if (t) return false;  // this finger is still ending: go down next frame
      if (!multiTouch_ && !touches_.empty()) {
        ignored_.push_back(e.pointer);
        return true;
      }
      std::erase(ignored_, e.pointer);
      if (touches_.empty()) primaryDown_ = true;
      touches_.push_back({e.pointer, TouchPhase::Began, e.position});
      return true;
    case Kind::Move:
      if (!t) return true;
      if (t->phase == TouchPhase::Ended) return false;
      t->position = e.position;
      // A move in the same frame as the press updates the position but keeps Began, so the press
      // is still seen.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    case Kind::Up:
      if (!t) {
        std::erase(ignored_, e.pointer);
        return true;
      }
      // Began must be seen for a whole frame before Ended.
      if (t->phase == TouchPhase::Began) return false;
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      return true;
  }
  return true;
}

void Input::BeginFrame() {
  primaryDown_ = false;
  keysDown_ = keysQueued_;
  keysQueued_ = 0;
  secondaryClick_ = std::exchange(secondaryQueued_, std::nullopt);
  focusLost_ = std::exchange(focusLostQueued_, false);
  hover_ = hoverQueued_;
  wheel_ = std::exchange(wheelQueued_, 0.0f);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  // Most frames bring no event, and even an empty deque costs an allocation to make.
  if (queue_.empty()) return;
  // Events that cannot show this frame (an end right after a begin, a new
  // press of a finger still ending) wait, in order, for the next frame.
  std::deque<Event> later;
  while (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    const bool blockedPointer = std::any_of(later.begin(), later.end(),
                                            [&](const Event& l) { return l.pointer == e.pointer; });
    if (blockedPointer || !Apply(e)) later.push_back(e);
  }
  queue_ = std::move(later);
}

}  // namespace platform
