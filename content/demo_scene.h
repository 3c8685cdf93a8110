#pragma once

#include "content/game_assets.h"
#include "platform/scene/scene.h"

namespace content {

/// The engine's demonstration: a row of beads, a title text, and a box that
/// drops onto a floor under real physics.
void BuildDemoScene(platform::Scene& scene, const GameAssets& assets);

}  // namespace content
