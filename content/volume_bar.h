#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"
#include "shell/volume_bar.h"

namespace content {

/// The volume keys' bar on a canvas of its own, over the HUD and under the pause card: a dark
/// rounded strip near the bottom, under the board with the words and the level's bar. Hidden until
/// a key.
VolumeBar& BuildVolumeBar(platform::Scene& scene, const GameAssets& assets);

}  // namespace content
