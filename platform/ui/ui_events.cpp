/*
 * Turns the frame's touches and the Enter key into button clicks. ProcessFrame does the work once
 * per frame number, whoever calls it first, and keeps the held button and its finger between
 * frames. Press and release both go through HitTest, which walks canvases and their elements from
 * the top down.
 */
#include "platform/ui/ui_events.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_image.h"

namespace platform {

UIEvents::Hit UIEvents::HitTest(Vector2 screen) const {
  const CanvasRegistry* canvases = scene_.FindSystem<CanvasRegistry>();
  if (!canvases) return {};
  const auto order = canvases->DrawOrder();
  for (auto c = order.rbegin(); c != order.rend(); ++c) {
    const auto elements = CollectElements(**c);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      // An image that is not a raycastTarget falls through both checks below, so the search goes
      // on beneath it.
      if (!e->touchRect.Contains(screen)) continue;
      if (e->button) return {true, e->button};
      if (e->image && e->image->raycastTarget) return {true, nullptr};
    }
  }
  return {};
}

Button* UIEvents::EnterButton() const {
  const CanvasRegistry* canvases = scene_.FindSystem<CanvasRegistry>();
  if (!canvases) return nullptr;
  const auto order = canvases->DrawOrder();
  for (auto c = order.rbegin(); c != order.rend(); ++c) {
    const auto elements = CollectElements(**c);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      // Buttons that are not interactable are passed over, so Enter can reach one lower down.
      if (e->button && e->button->clickOnEnter && e->button->interactable) return e->button;
    }
  }
  return nullptr;
}

bool UIEvents::IsPointerOverUI(Vector2 screen) const { return HitTest(screen).caught; }

void UIEvents::ProcessFrame() {
  const EngineServices& services = scene_.engine();
  const std::uint64_t frame = services.time ? services.time->frameCount : 0;
  if (frame == processedFrame_) return;
  // Marked before any click runs, so a handler that asks pressCapturedThisFrame does not route the
  // frame again.
  processedFrame_ = frame;
  captured_ = false;
  const Input* input = services.input;
  if (!input) return;

  if (pressed_) {
    const Touch* held = nullptr;
    for (int i = 0; i < input->touchCount(); ++i) {
      if (input->GetTouch(i).fingerId == pressedFinger_) held = &input->GetTouch(i);
    }
    // If the finger is gone or its touch was cancelled, the press ends without a click.
    if (!held || held->phase == TouchPhase::Canceled) {
      pressed_ = nullptr;
    } else if (held->phase == TouchPhase::Ended) {
      Button* button = pressed_;
      // Cleared before Click, so the handler no longer sees the button as pressed.
      pressed_ = nullptr;
      // The second hit test cancels the click if the finger slid off or something now covers the
      // button.
      if (button->isActiveAndEnabled() && button->interactable &&
          HitTest(held->position).button == button) {
        button->Click();
      }
    }
  }

  if (input->GetKeyDown(Key::Enter)) {
    if (Button* button = EnterButton()) button->Click();
  }

  if (input->primaryPointerDown() && input->touchCount() > 0) {
    const Touch& touch = input->GetTouch(0);
    const Hit hit = HitTest(touch.position);
    // A button that is not interactable still captures the press, though it is never held.
    captured_ = hit.caught;
    if (hit.button && hit.button->interactable) {
      pressed_ = hit.button;
      pressedFinger_ = touch.fingerId;
    }
  }
}

bool UIEvents::pressCapturedThisFrame() {
  ProcessFrame();
  return captured_;
}

void UIEvents::Forget(const Button& button) {
  // Called as a button is disabled, so pressed_ does not keep pointing at it.
  if (pressed_ == &button) pressed_ = nullptr;
}

}  // namespace platform
