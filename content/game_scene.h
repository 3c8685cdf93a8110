#pragma once

#include <optional>

#include "platform/scene/scene.h"

class CanvasController;
class EventManager;
class LevelController;
class PauseController;

namespace Pomelo {
class ExplosionController;
class FirstHints;
class GameController;
class InteractionController;
class ThemeContainer;
class UIController;
class VFXController;
}  // namespace Pomelo

namespace content {

/// The game scene's controllers as its builder made and connected them.
struct GameSceneParts {
  EventManager& hub;
  LevelController& state;
  CanvasController& hud;
  Pomelo::ThemeContainer& theme;
  Pomelo::UIController& goals;  // the goal counters and the preview
  Pomelo::GameController& board;
  Pomelo::InteractionController& input;
  Pomelo::ExplosionController& explosion;
  Pomelo::VFXController& effects;
  PauseController& pause;
  Pomelo::FirstHints& hints;  // the first-time hints and their banner
};

/// Where whoever drives a game scene from outside (the app, the simulator, the tests) finds its
/// controllers: kept by the scene, gone with it. The controllers themselves reach each other
/// only through what the builder handed them.
class GameScene : public platform::SceneSystem {
 public:
  explicit GameScene(platform::Scene& /*scene*/) {}
  std::optional<GameSceneParts> parts;
};

/// The controllers of `scene` when it is a game scene; null for any other scene.
inline const GameSceneParts* GameSceneOf(const platform::Scene& scene) {
  const GameScene* game = scene.FindSystem<GameScene>();
  return game && game->parts ? &*game->parts : nullptr;
}

}  // namespace content
