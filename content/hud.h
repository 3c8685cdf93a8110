#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"

namespace content {

/// The HUD canvas with its panels: the in-play panel (level number), the
/// finish screen (win and fail panels with their Next and Restart buttons) and
/// the tutorial overlay root. Returns its CanvasController.
CanvasController& BuildHud(platform::Scene& scene, const GameAssets& assets);

}  // namespace content
