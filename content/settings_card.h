#pragma once

#include <functional>

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/settings_controller.h"

namespace content {

/// Opens the settings card over whatever `scene` shows (a paused game, a
/// title screen): a canvas of its own over every other, built the first time
/// in the scene. The card holds the sound volume (- and + in steps of 10, and
/// a bar), the music's switch and volume, mute, colour-blind symbols and reduced
/// motion (each a switch), and Done. `onChanged` runs after each change is stored: the game scene
/// hands its hub's PrefsChanged, so the board's symbols follow; a scene with nothing that shows the
/// choices (the title) hands none. `onClose` runs when it closes (Done, or the
/// controller's Close). `assets` must outlive the scene.
SettingsController& ShowSettingsCard(platform::Scene& scene, const GameAssets& assets,
                                     std::function<void()> onChanged,
                                     std::function<void()> onClose = {});

}  // namespace content
