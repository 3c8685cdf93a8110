#pragma once

#include <optional>

#include "content/game_assets.h"
#include "content/scene_keeper.h"
#include "platform/scene/scene.h"
#include "shell/level_map.h"

namespace content {

/// The level map: every level of the set as a node on a winding path that
/// scrolls up from the first level, each with its number and its best stars,
/// the levels not reached locked, the current one marked, and the map opened
/// scrolled to it (or, when a win has opened a level the map has not shown yet,
/// on the level before it, gliding up as the new one opens: `MapUnlock`), over
/// faint beads drifting up behind it. A header with the stars won and the way
/// back to the title, a footer with Play. `replayLevel` keeps a level picked to play again for
/// the game scene (null: none is kept); `assets` must outlive the scene.
void BuildLevelMapScene(platform::Scene& scene, const GameAssets& assets,
                        std::optional<int>* replayLevel);
/// The map's keeper when `scene` is the level map; null for any other scene.
inline LevelMap* LevelMapSceneOf(const platform::Scene& scene) {
  return SceneKeeperOf<LevelMap>(scene);
}

/// Where the map puts a level's node, in reference pixels: `x` across from
/// the middle, `fromTop` below the top of the scrolling path.
struct MapNodePlace {
  float x = 0;
  float fromTop = 0;
};
MapNodePlace MapNodeAt(int index, int levelCount);
/// The height of the scrolling path for a set of `levelCount` levels.
float MapPathHeight(int levelCount);

}  // namespace content
