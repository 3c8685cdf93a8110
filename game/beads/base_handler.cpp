#include "game/beads/base_handler.h"

#include "platform/scene/game_object.h"

namespace Pomelo {

void BaseHandler::SetShadow(const platform::Sprite& sprite) {
  if (!shadow) return;
  shadow->sprite = sprite;
  shadow->gameObject().SetActive(true);
  shadow->SetEnabled(true);
}

}  // namespace Pomelo

namespace Pomelo {

void BaseHandler::StopRedLineAnimation() {
  if (redLineAnimation) {
    StopSequence(redLineAnimation);
    redLineAnimation = {};
  }
  if (redLines) redLines->SetActive(false);
}

}  // namespace Pomelo
