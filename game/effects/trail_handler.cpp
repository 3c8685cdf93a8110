#include "game/effects/trail_handler.h"

#include "game/base/theme_container.h"
#include "game/ui/ui_controller.h"
#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "shell/sound_cue.h"

namespace Pomelo {

void TrailHandler::SetParticleColor(ColorType colorType) {
  const ThemeContainer* theme = ThemeContainer::instance;
  if (!theme) return;
  const ThemePreset& preset = theme->Preset(ToInt(colorType));
  if (trail) trail->colorOverLifetime.color = preset.trail;
  if (trailFlakes) trailFlakes->colorOverLifetime.color = preset.trailFlakes;
  // The ribbon is the flight's streak, so it takes the same gradient as the bead's own trail.
  if (ribbon) ribbon->colorGradient = preset.trail;
}

void TrailHandler::MoveGoalUI(ColorType colorType) {
  const UIController* ui = UIController::instance;
  const platform::Vector3 targetPosition =
      ui ? ui->GetGoalUIPosition(colorType) : platform::Vector3{};
  StartSequence(IMoveGoalUI(targetPosition, colorType));
}

platform::Sequence TrailHandler::IMoveGoalUI(platform::Vector3 targetPosition,
                                             ColorType colorType) {
  co_await platform::WaitSeconds{kWaitSeconds};
  isMoveCompleted = false;
  while (!(transform().position() == targetPosition)) {
    const float step = kSpeed * engine().time->deltaTime;
    transform().SetPosition(platform::MoveTowards(transform().position(), targetPosition, step));
    co_await platform::WaitFrame{};
  }
  PlayCue(engine(), SoundCue::TrailArrival);
  co_await platform::WaitSeconds{kLingerSeconds};
  isMoveCompleted = true;
  // Hiding stops this sequence, but the step in progress runs to its end, so the counter is
  // still credited.
  gameObject().SetActive(false);
  if (UIController* ui = UIController::instance) ui->UpdateGoalHandlers(colorType);
}

}  // namespace Pomelo
