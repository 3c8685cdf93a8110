#pragma once

#include <optional>

#include "content/game_assets.h"
#include "content/scene_keeper.h"
#include "platform/scene/scene.h"
#include "shell/title_screen.h"

namespace content {

/// The title card: the game's name over a handful of beads, Play (which
/// continues at the stored level, named under it), Levels (the level map) and
/// Settings (the settings card over the title). `replayLevel` is the replay a
/// map pick left waiting, which Play lets go of (null: none); `assets` must
/// outlive the scene.
void BuildTitleScene(platform::Scene& scene, const GameAssets& assets,
                     std::optional<int>* replayLevel);
/// The title's keeper when `scene` is the title card; null for any other scene.
inline TitleScreen* TitleSceneOf(const platform::Scene& scene) {
  return SceneKeeperOf<TitleScreen>(scene);
}

}  // namespace content
