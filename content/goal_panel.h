#pragma once

#include "content/game_assets.h"
#include "game/ui/ui_controller.h"
#include "platform/scene/scene.h"

namespace content {

/// Builds, under the HUD's in-play panel, the goal grid (a row of counters
/// below the level number), the goal counter and preview image templates, the
/// two preview slots (top right, next bead large, the one after it smaller)
/// and the UIController that fills them. Made before the board controller, which
/// asks it for colours; the scene's builder then connects it to the board.
Pomelo::UIController& BuildGoalAndPreviewPanels(platform::Scene& scene,
                                                platform::GameObject* gamePanel,
                                                const GameAssets& assets);

}  // namespace content
