#pragma once

#include "platform/scene/scene.h"

namespace content {

/// Where whoever drives a scene from outside (the app, the tests) finds the one component that
/// keeps it (the map's `LevelMap`, the title's `TitleScreen`): set by the scene's builder,
/// gone with the scene.
template <typename Keeper>
class SceneKeeper : public platform::SceneSystem {
 public:
  explicit SceneKeeper(platform::Scene& /*scene*/) {}
  Keeper* keeper = nullptr;
};

/// The `Keeper` of `scene` when its builder made one; null for any other scene.
template <typename Keeper>
Keeper* SceneKeeperOf(const platform::Scene& scene) {
  const auto* kept = scene.FindSystem<SceneKeeper<Keeper>>();
  return kept ? kept->keeper : nullptr;
}

}  // namespace content
