#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_events.h"

namespace platform {

namespace {
// A fling slower than this, in reference pixels a second, has stopped.
constexpr float kRestingSpeed = 20;
// How much of a drag's speed comes from its latest frame: enough to follow a
// flick, little enough that one uneven frame does not throw the content.
constexpr float kSpeedFollow = 0.6f;
}  // namespace

float ScrollView::ViewportHeight() const {
  const RectTransform* viewport = GetComponent<RectTransform>();
  return viewport ? viewport->referenceRect().height : 0;
}

float ScrollView::CanvasScale() const {
  const Canvas* canvas = content ? content->canvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1;
  return scale > 0 ? scale : 1;
}

float ScrollView::offset() const { return content ? content->anchoredPosition.y : 0; }

float ScrollView::maxOffset() const {
  if (!content) return 0;
  return std::max(0.0f, content->referenceRect().height - ViewportHeight());
}

void ScrollView::ScrollTo(float value) {
  velocity_ = 0;
  if (content) content->anchoredPosition.y = std::clamp(value, 0.0f, maxOffset());
}

void ScrollView::CentreOn(float fromTop) { ScrollTo(fromTop - ViewportHeight() / 2); }

void ScrollView::Update() {
  if (!content) return;
  // A resized window may leave less to scroll than before.
  const float held = std::clamp(offset(), 0.0f, maxOffset());
  if (held != offset()) content->anchoredPosition.y = held;
  const Input& input = *engine().input;
  if (const float turned = input.wheel(); turned != 0) ScrollTo(offset() - turned * wheelStep);
  const float page = ViewportHeight() * pageFraction;
  const struct {
    Key key;
    float by;
  } steps[] = {
      {Key::Up, -keyStep}, {Key::Down, keyStep}, {Key::PageUp, -page}, {Key::PageDown, page}};
  for (const auto& step : steps) {
    if (input.GetKeyDown(step.key)) ScrollTo(offset() + step.by);
  }
  if (input.GetKeyDown(Key::Home)) ScrollTo(0);
  if (input.GetKeyDown(Key::End)) ScrollTo(maxOffset());

  if (!tracking_ && input.primaryPointerDown() && input.touchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    const RectTransform* viewport = GetComponent<RectTransform>();
    if (viewport && viewport->screenRect().Contains(touch.position)) {
      tracking_ = true;
      finger_ = touch.fingerId;
      pressY_ = touch.position.y;
      pressOffset_ = offset();
      velocity_ = 0;  // a finger on a gliding list holds it
    }
  }
  if (tracking_) {
    Drag();
    return;
  }
  if (velocity_ != 0) {
    const float dt = engine().time->deltaTime;
    const float before = offset();
    const float speed = velocity_ * std::pow(flingDecay, dt);
    ScrollTo(before + velocity_ * dt);
    // At an end, or slow enough to call it still.
    velocity_ = offset() == before || std::abs(speed) < kRestingSpeed ? 0 : speed;
  }
}

void ScrollView::Drag() {
  const Input& input = *engine().input;
  const Touch* held = nullptr;
  for (int i = 0; i < input.touchCount(); ++i) {
    if (input.GetTouch(i).fingerId == finger_) held = &input.GetTouch(i);
  }
  if (!held) {
    tracking_ = dragging_ = false;
    return;
  }
  const bool lifted = held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled;
  // Screen y grows downward: a finger moving up scrolls on toward the content's bottom.
  const float moved = (pressY_ - held->position.y) / CanvasScale();
  if (!dragging_ && !lifted && std::abs(moved) > dragThreshold) {
    dragging_ = true;
    // From here on, so the content does not jump by the threshold.
    pressY_ = held->position.y;
    pressOffset_ = offset();
    if (UIEvents* events = scene().FindSystem<UIEvents>()) events->CancelPress();
  }
  float speed = velocity_;
  if (dragging_) {
    const float before = offset();
    const float goal = pressOffset_ + (pressY_ - held->position.y) / CanvasScale();
    content->anchoredPosition.y = std::clamp(goal, 0.0f, maxOffset());
    const float dt = engine().time->deltaTime;
    if (dt > 0) speed += ((offset() - before) / dt - speed) * kSpeedFollow;
  }
  if (lifted) {
    velocity_ = dragging_ ? speed : 0;
    tracking_ = dragging_ = false;
  } else {
    velocity_ = speed;
  }
}

}  // namespace platform
