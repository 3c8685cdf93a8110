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

// Taps are routed once a frame for every button together; whichever button
// updates first does it.
void Button::Update() { scene().System<UIEvents>().ProcessFrame(); }

void Button::OnDisable() {
  if (UIEvents* events = scene().FindSystem<UIEvents>()) events->Forget(*this);
}

}  // namespace platform
