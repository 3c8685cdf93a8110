#pragma once

#include "content/game_assets.h"
#include "game/effects/vfx_controller.h"
#include "platform/scene/scene.h"

namespace content {

/// Builds the four effect containers, the effect templates (explosion, flying
/// trail, plus explosion, nova), the text burst object and the VFXController
/// that fills its pools from them at the first frame. The text burst shows
/// `assets.textBurstTextures`, which should be square (the word centred on a
/// transparent square), as particles are drawn square. `assets` must outlive the scene.
Pomelo::VFXController& BuildEffects(platform::Scene& scene, const GameAssets& assets,
                                    platform::GameObject* boardRoot);

/// The confetti of a win, placed in the world over the board; it plays once
/// when made. `assets` must outlive the scene. With `reducedMotion` it is the
/// cannons' short puff alone: no shower across the screen.
platform::Template WinConfettiTemplate(const GameAssets& assets, bool reducedMotion = false);

}  // namespace content
