#include "game/effects/explosion_handler.h"

#include "game/base/theme_container.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void ExplosionHandler::SetParticleColor(const ThemePreset& preset) {
  if (!beadBubbleBlast) return;
  const platform::Color beadColor = preset.beadColor;
  // The burst is the bead itself breaking apart: one flat colour, whatever the template fades.
  if (beadBubbleBlast->colorOverLifetime.enabled)
    beadBubbleBlast->colorOverLifetime.enabled = false;
  beadBubbleBlast->startColor = beadColor;
  for (platform::ParticleSystem* part : {bubbleSubEmitter, glow, droplets}) {
    if (part) part->startColor = beadColor;
  }
}

void ExplosionHandler::OnEnable() { StartSequence(IHide()); }

platform::Sequence ExplosionHandler::IHide() {
  co_await platform::WaitSeconds{kShowSeconds};
  // Idle again: the pool may hand it to the next bead.
  gameObject().SetActive(false);
}

}  // namespace Pomelo
