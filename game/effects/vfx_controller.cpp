#include "game/effects/vfx_controller.h"

#include <algorithm>

#include "game/effects/explosion_handler.h"
#include "game/effects/nova_handler.h"
#include "game/effects/trail_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "shell/player_prefs.h"

namespace Pomelo {

namespace {

// Takes the first idle object of `pool`, colours it for the bead through its
// `Handler`, puts it at the bead and shows it; null when the pool is full.
template <typename Handler>
platform::GameObject* ShowAtBead(const EffectPool& pool, platform::Vector3 position,
                                 ColorType colorType) {
  platform::GameObject* effect = pool.FirstIdle();
  if (!effect) return nullptr;
  if (auto* handler = effect->GetComponent<Handler>()) handler->SetParticleColor(colorType);
  effect->transform().SetPosition(position);
  effect->SetActive(true);
  return effect;
}

constexpr int kFirstTextGroupSize = 5;

}  // namespace

bool VFXController::ReducedMotion() const {
  return engine().settings && ReadPlayerPrefs(*engine().settings).reducedMotion;
}

void VFXController::Awake() { scene().ClaimInstance(instance, this); }

void VFXController::Start() {
  explosionBlasts.Fill(scene(), explosionBlast, explosionContainer, explosionCount);
  trails.Fill(scene(), trail, trailContainer, trailCount);
  novas.Fill(scene(), nova, novaContainer, novaCount);
}

void VFXController::ShowExplosion(platform::Vector3 position, ColorType colorType) {
  ShowAtBead<ExplosionHandler>(explosionBlasts, position, colorType);
}

void VFXController::ShowTrail(platform::Vector3 position, ColorType colorType, bool hasColorful) {
  // Always in the bead's colours; only the counter it flies to may be COLORFUL's.
  const ColorType goal = hasColorful ? ColorType::COLORFUL : colorType;
  platform::GameObject* flight = ShowAtBead<TrailHandler>(trails, position, colorType);
  if (!flight) {
    // Nothing flies, so the counter gets its bead here: a credit lost would
    // leave a met level waiting for ever for its win.
    if (UIController::instance) UIController::instance->UpdateGoalHandlers(goal);
    return;
  }
  if (auto* handler = flight->GetComponent<TrailHandler>()) handler->MoveGoalUI(goal);
}

void VFXController::ShowNova(platform::Vector3 position, ColorType colorType) {
  ShowAtBead<NovaHandler>(novas, position, colorType);
}

void VFXController::ShowTextAnimation(int number) {
  // Clamped before subtracting, so no group size can overflow.
  const int index =
      std::clamp(number, kFirstTextGroupSize, kFirstTextGroupSize + kTextPictureCount - 1) -
      kFirstTextGroupSize;
  const std::shared_ptr<const platform::Texture>& picture =
      textTextures[static_cast<std::size_t>(index)];
  auto* burst = textObject ? textObject->GetComponent<platform::ParticleSystem>() : nullptr;
  if (!picture || !burst || !burst->material) return;
  // The material is shared: a burst still playing takes the new picture at once.
  burst->material->mainTexture = picture;
  // The word's confetti flies out over the board: not for a player who asked for less motion.
  const bool confetti = !ReducedMotion();
  for (platform::GameObject* part : textObject->children()) part->SetActive(confetti);
  textObject->SetActive(true);
}

}  // namespace Pomelo
