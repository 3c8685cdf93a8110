#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"

namespace content {

/// The HUD canvas with its panels: the in-play panel (level number, seconds
/// played, goals and preview), the finish screen (win and fail cards with their
/// Next and Try again buttons) and the tutorial overlay root. Returns its
/// CanvasController.
CanvasController& BuildHud(platform::Scene& scene, const GameAssets& assets);

}  // namespace content
