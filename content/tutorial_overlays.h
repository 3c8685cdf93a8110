#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"

namespace content {

/// The two tutorial overlays under the HUD's tutorial root: `Endless`, the
/// how-to-play of four pages, and `Horizontal`, a hand sweeping over a row of
/// beads. Both hidden; the HUD shows them.
void BuildTutorialOverlays(platform::Scene& scene, platform::GameObject* tutorialRoot,
                           CanvasController& hud, const GameAssets& assets);

/// The in-play panel's "?" button, which opens the how-to-play.
void BuildHelpButton(platform::Scene& scene, platform::GameObject* gamePanel, CanvasController& hud,
                     const GameAssets& assets);

}  // namespace content
