#include "game/effects/vfx_controller.h"

#include <algorithm>

#include "game/base/collaborator.h"
#include "game/base/theme_container.h"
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
                                 const ThemePreset& colors) {
  platform::GameObject* effect = pool.FirstIdle();
  if (!effect) return nullptr;
  if (auto* handler = effect->GetComponent<Handler>()) handler->SetParticleColor(colors);
  effect->transform().SetPosition(position);
  effect->SetActive(true);
  return effect;
}

constexpr int kFirstTextGroupSize = 5;

}  // namespace

bool VFXController::ReducedMotion() const {
  return engine().settings && ReadPlayerPrefs(*engine().settings).reducedMotion;
}

const VFXController::Collaborators& VFXController::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The effects take their colours from the theme and fly to the goals: the "
                      "scene's builder hands them to VFXController::Connect.");
}

const ThemePreset& VFXController::Colors(ColorType colorType) const {
  return With().theme.Preset(ToInt(colorType));
}

void VFXController::Start() {
  explosionBlasts.Fill(scene(), explosionBlast, explosionContainer, explosionCount);
  trails.Fill(scene(), trail, trailContainer, trailCount);
  novas.Fill(scene(), nova, novaContainer, novaCount);
}

void VFXController::ShowExplosion(platform::Vector3 position, ColorType colorType) {
  ShowAtBead<ExplosionHandler>(explosionBlasts, position, Colors(colorType));
}

void VFXController::ShowTrail(platform::Vector3 position, ColorType colorType, bool hasColorful) {
  // Always in the bead's colours; only the counter it flies to may be COLORFUL's.
  const ColorType goal = hasColorful ? ColorType::COLORFUL : colorType;
  platform::GameObject* flight = ShowAtBead<TrailHandler>(trails, position, Colors(colorType));
  if (!flight) {
    // Nothing flies, so the counter gets its bead here: a credit lost would
    // leave a met level waiting for ever for its win.
    With().goals.UpdateGoalHandlers(goal);
    return;
  }
  if (auto* handler = flight->GetComponent<TrailHandler>()) handler->MoveGoalUI(With().goals, goal);
}

void VFXController::ShowNova(platform::Vector3 position, ColorType colorType) {
  ShowAtBead<NovaHandler>(novas, position, Colors(colorType));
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
