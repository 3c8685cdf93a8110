#pragma once

#include "content/game_assets.h"
#include "game/ui/ui_controller.h"
#include "platform/scene/scene.h"

namespace content {

/// Builds, under the HUD's in-play panel, the goal grid (a row of counters
/// below the level number), the goal counter and preview image templates, the
/// two preview slots (top right, next bead large, the one after it smaller)
/// and the UIController that fills them. Call it before the board controller
/// is made, so UIController::instance exists when the board asks for colours.
Pomelo::UIController& BuildGoalAndPreviewPanels(platform::Scene& scene,
                                                platform::GameObject* gamePanel,
                                                const GameAssets& assets);

}  // namespace content
