#include "game/effects/vfx_controller.h"

#include <algorithm>

#include "game/effects/explosion_handler.h"
#include "game/effects/nova_handler.h"
#include "game/effects/trail_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

namespace {

void FillPool(platform::Scene& scene, const platform::Template& tmpl,
              platform::GameObject* container, int count,
              std::vector<platform::GameObject*>& pool) {
  if (!tmpl) return;
  for (int i = 0; i < count; ++i) {
    if (platform::GameObject* copy = scene.Instantiate(tmpl, container)) pool.push_back(copy);
  }
}

// The lowest idle entry, so the front of a pool is reused first.
platform::GameObject* FirstIdle(const std::vector<platform::GameObject*>& pool) {
  const auto idle = std::find_if(pool.begin(), pool.end(),
                                 [](const platform::GameObject* o) { return !o->activeSelf(); });
  return idle == pool.end() ? nullptr : *idle;
}

constexpr int kFirstTextGroupSize = 5;

}  // namespace

void VFXController::Awake() { scene().ClaimInstance(instance, this); }

void VFXController::Start() {
  FillPool(scene(), explosionBlast, explosionContainer, explosionCount, explosionBlasts);
  FillPool(scene(), trail, trailContainer, trailCount, trails);
  FillPool(scene(), plusExplosion, plusExplosionContainer, plusExplosionCount, plusExplosions);
  FillPool(scene(), nova, novaContainer, novaCount, novas);
}

void VFXController::ShowExplosion(platform::Vector3 position, ColorType colorType) {
  platform::GameObject* blast = GetDeActiveExplosion();
  if (!blast) return;
  if (auto* handler = blast->GetComponent<ExplosionHandler>()) handler->SetParticleColor(colorType);
  blast->transform().SetPosition(position);
  blast->SetActive(true);
}

void VFXController::ShowTrail(platform::Vector3 position, ColorType colorType, bool hasColorful) {
  platform::GameObject* flight = GetDeActiveTrail();
  if (!flight) {
    // Nothing flies, but the counter still gets its bead: a credit lost here
    // would leave a met level waiting for ever for its win.
    if (UIController::instance) {
      UIController::instance->UpdateGoalHandlers(hasColorful ? ColorType::COLORFUL : colorType);
    }
    return;
  }
  auto* handler = flight->GetComponent<TrailHandler>();
  // Always in the bead's colours; only the counter it flies to may be COLORFUL's.
  if (handler) handler->SetParticleColor(colorType);
  flight->transform().SetPosition(position);
  flight->SetActive(true);
  if (handler) handler->MoveGoalUI(hasColorful ? ColorType::COLORFUL : colorType);
}

void VFXController::ShowNova(platform::Vector3 position, ColorType colorType) {
  platform::GameObject* flash = GetDeActiveNova();
  if (!flash) return;
  if (auto* handler = flash->GetComponent<NovaHandler>()) handler->SetParticleColor(colorType);
  flash->transform().SetPosition(position);
  flash->SetActive(true);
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
  textObject->SetActive(true);
}

void VFXController::ShowPlusExplosion() {
  if (!isFirstPlusExplosion) return;
  platform::GameObject* plus = GetDeActivePlusExplosion();
  if (plus) plus->SetActive(true);
  isFirstPlusExplosion = false;
}

platform::GameObject* VFXController::GetDeActiveExplosion() const {
  return FirstIdle(explosionBlasts);
}
platform::GameObject* VFXController::GetDeActiveTrail() const { return FirstIdle(trails); }
platform::GameObject* VFXController::GetDeActivePlusExplosion() const {
  return FirstIdle(plusExplosions);
}
platform::GameObject* VFXController::GetDeActiveNova() const { return FirstIdle(novas); }

}  // namespace Pomelo
