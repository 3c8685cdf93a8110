#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"

namespace content {

/// The finish screen under the HUD's canvas `root`: a dimmed backdrop over
/// the board, the win card (headline, three stars, the time taken and the time
/// the next star needed, Next) and the fail card (headline, why the level was
/// lost, Try again), all hidden, wired into `hud` along with the win's confetti. Next and
/// Try again press through `hub`.
void BuildFinishPanel(platform::Scene& scene, platform::GameObject* root, CanvasController& hud,
                      EventManager& hub, const GameAssets& assets);

}  // namespace content
