#include "game/beads/color_handler.h"

#include "game/board/theme_container.h"
#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void ColorHandler::SetColorType(ColorType value) {
  chipColor.colorType = value;
  if (sprite && ThemeContainer::instance) {
    sprite->sprite = ThemeContainer::instance->BeadSprite(ToInt(value));
  }
}

void ColorHandler::StartTrail(int colorIndex) {
  if (!hasTrail || !trailRenderer) return;
  if (ThemeContainer::instance) {
    trailRenderer->colorGradient = ThemeContainer::instance->Preset(colorIndex).trail;
  }
  trailRenderer->gameObject().SetActive(true);
}

void ColorHandler::StopTrail() {
  if (!hasTrail || !trailRenderer) return;
  trailRenderer->gameObject().SetActive(false);
}

void ColorHandler::StartScaleAnimation() {
  if (!tutorialObject || IsRunning(scaleAnimation)) return;
  scaleAnimation = StartSequence(IStartScaleAnimation());
}

void ColorHandler::StopScaleAnimation() {
  if (scaleAnimation) {
    StopSequence(scaleAnimation);
    scaleAnimation = {};
  }
  if (tutorialObject) tutorialObject->transform().SetLocalScale(initialScale);
}

platform::Sequence ColorHandler::IStartScaleAnimation() {
  platform::Transform& overlay = tutorialObject->transform();
  initialScale = overlay.localScale();
  const platform::Vector3 targetScale = initialScale - platform::Vector3{0.1f, 0.1f, 0.1f};
  const float speed = 2;
  for (;;) {
    while (!(overlay.localScale() == targetScale)) {
      overlay.SetLocalScale(
          platform::MoveTowards(overlay.localScale(), targetScale, speed * engine().time->deltaTime));
      co_await platform::WaitFrame{};
    }
    while (!(overlay.localScale() == initialScale)) {
      overlay.SetLocalScale(platform::MoveTowards(overlay.localScale(), initialScale,
                                                  speed * engine().time->deltaTime));
      co_await platform::WaitFrame{};
    }
    co_await platform::WaitFrame{};
  }
}

}  // namespace Pomelo
