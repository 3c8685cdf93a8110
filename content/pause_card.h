#pragma once

#include "content/game_assets.h"
#include "game/base/board_port.h"
#include "game/base/theme_container.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/pause_controller.h"

namespace content {

/// The pause card on a canvas of its own over everything else (the finish
/// cards too): a dimmed backdrop that catches every tap, and a card headed
/// "Paused" with a column of buttons, top to bottom: Resume (also Enter),
/// Restart level, How to play, Levels (the level map), Settings (the settings
/// card over it) and Quit.
/// With `startCard`, the level's start card under it (content/start_card.h).
/// Both hidden; the returned PauseController shows them. Build it after the
/// board, so the start card can name the level's goals as it shows.
PauseController& BuildPauseCard(platform::Scene& scene, const GameAssets& assets, bool startCard,
                                const Pomelo::BoardPort& board, CanvasController& hud,
                                EventManager& hub, const Pomelo::ThemeContainer& theme);

}  // namespace content
