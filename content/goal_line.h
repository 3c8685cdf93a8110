#pragma once

#include "game/base/board_port.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"

namespace content {

/// The first level's line of words under the goals saying what they ask (game/ui/
/// goal_line.h), on a canvas under the HUD's, so the HUD's cards and overlays cover it.
void BuildGoalLine(platform::Scene& scene, const Pomelo::BoardPort& board,
                   const CanvasController& hud);

}  // namespace content
