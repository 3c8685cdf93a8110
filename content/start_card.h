#pragma once

#include "content/game_assets.h"
#include "game/base/board_port.h"
#include "game/base/theme_container.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/pause_controller.h"

namespace content {

/// The level's start card under `root`, hidden: a dimmed backdrop that is one
/// big button (a tap, or Enter, lets the level start at once) and a card
/// headed "Level N" with the level's goals, a bead and its count each. Wires
/// `pause` to fill it from the level `board` plays (and `hud` numbers) as it shows; its beads
/// are `theme`'s, with their symbols while the colour-blind symbols are on, as on the HUD.
platform::GameObject* BuildStartCard(platform::Scene& scene, platform::GameObject* root,
                                     const GameAssets& assets, PauseController& pause,
                                     const Pomelo::BoardPort& board, const CanvasController& hud,
                                     const Pomelo::ThemeContainer& theme);

}  // namespace content
