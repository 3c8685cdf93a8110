#include "game/effects/trail_handler.h"

#include "game/base/theme_container.h"
#include "game/ui/ui_controller.h"
#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "shell/sound_cue.h"

namespace Pomelo {

void TrailHandler::SetParticleColor(const ThemePreset& preset) {
  if (trail) trail->colorOverLifetime.color = preset.trail;
  if (trailFlakes) trailFlakes->colorOverLifetime.color = preset.trailFlakes;
  // The ribbon is the flight's streak, so it takes the same gradient as the bead's own trail.
  if (ribbon) ribbon->colorGradient = preset.trail;
}

void TrailHandler::MoveGoalUI(UIController& goals, ColorType colorType) {
  StartSequence(IMoveGoalUI(&goals, goals.GetGoalUIPosition(colorType), colorType));
}

platform::Sequence TrailHandler::IMoveGoalUI(UIController* goals, platform::Vector3 targetPosition,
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
  goals->UpdateGoalHandlers(colorType);
}

}  // namespace Pomelo
