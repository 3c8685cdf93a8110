#pragma once

#include <functional>
#include <optional>

#include "content/game_assets.h"
#include "platform/scene/scene.h"

namespace content {

/// The title card: the game's name over a handful of beads, Play (which
/// continues at the stored level, named under it), Levels (the level map) and,
/// when `openSettings` is given, Settings, which calls it. `replayLevel` is
/// the replay a map pick left waiting, which Play lets go of (null: none).
void BuildTitleScene(platform::Scene& scene, const GameAssets& assets,
                     std::optional<int>* replayLevel,
                     const std::function<void(platform::Scene&)>& openSettings);

}  // namespace content
