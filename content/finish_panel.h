#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/clear_of_board.h"
#include "shell/event_manager.h"

namespace content {

/// The finish screen under the HUD's canvas `root`: the win card (headline, three stars, the
/// time taken and the time the next star needed, Replay and Next, Levels under it) over a dim
/// across the screen, and the loss card (headline and why the level was lost) with its Levels
/// and Try again, small and over a lighter dim so the board shows; all hidden, wired into `hud`
/// along with the win's confetti. Next and Try again press through `hub`. Returns what keeps
/// the loss card clear of the board: the scene's builder hands it the board's place.
ClearOfBoard& BuildFinishPanel(platform::Scene& scene, platform::GameObject* root,
                               CanvasController& hud, EventManager& hub, const GameAssets& assets);

}  // namespace content
