#include "platform/ui/button.h"

#include "platform/scene/scene.h"
#include "platform/ui/ui_events.h"

namespace platform {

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
