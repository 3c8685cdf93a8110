#pragma once

#include "content/game_assets.h"
#include "game/ui/ui_controller.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"

namespace content {

/// The HUD canvas with its panels: the in-play panel (level number, seconds
/// played, goals and preview), the finish screen (win and fail cards with their
/// Next and Try again buttons) and the tutorial overlay root.
struct Hud {
  CanvasController& hud;
  Pomelo::UIController& goals;  // the goal counters and the preview, in the in-play panel
};
Hud BuildHud(platform::Scene& scene, const GameAssets& assets, EventManager& hub,
             LevelController& state, const HudRun& run);

}  // namespace content
