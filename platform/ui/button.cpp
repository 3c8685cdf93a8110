#include "platform/ui/button.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/ui_events.h"

namespace platform {

namespace {

// The start of a span of `side` grown round [start, start + size], slid inside
// [0, room] by no more than its margin, so it still covers the drawn span.
float GrownStart(float start, float size, float side, float room) {
  if (side <= size) return start;
  const float margin = (side - size) / 2;
  const float grown = start - margin;
  const float inside = std::clamp(grown, 0.0f, std::max(room - side, 0.0f));
  return grown + std::clamp(inside - grown, -margin, margin);
}

}  // namespace

Rect TouchTarget(const Rect& drawn, float side, Vector2 screen) {
  return {GrownStart(drawn.x, drawn.width, side, screen.x),
          GrownStart(drawn.y, drawn.height, side, screen.y), std::max(drawn.width, side),
          std::max(drawn.height, side)};
}

bool Button::isPressed() const {
  const UIEvents* events = scene().FindSystem<UIEvents>();
  return events && events->pressedButton() == this;
}

void Button::Click() {
  // A copy, so a handler that replaces onClick does not free itself mid-call.
  auto handler = onClick;
  if (handler) handler();
}

// Taps are routed for every button together in the frame's UI phase, by the
// scene's UIEvents system; a button makes sure there is one.
void Button::OnEnable() { scene().System<UIEvents>(); }

void Button::OnDisable() {
  if (UIEvents* events = scene().FindSystem<UIEvents>()) events->Forget(*this);
}

}  // namespace platform
