#pragma once

#include <optional>

#include "content/game_assets.h"
#include "platform/app/engine.h"
#include "shell/game_states.h"

namespace content {

/// The colour behind the board; the start-up scene and a window opening show it too.
inline constexpr platform::Color kBackground{0.09f, 0.13f, 0.27f, 1.0f};

/// How this run sets the HUD's level switches.
struct SceneOptions {
  /// Play `fixedLevel` (1-based) at every load, erasing stored settings each time.
  bool isFixedLevel = false;
  int fixedLevel = 0;
  /// An overlay raised through the hub as the level starts, for a look at it.
  std::optional<TutorialTypes> overlay;
  /// The start card before every level but the first (a window shows it; headless runs leave
  /// it off, so their timing is the board's alone).
  bool startCard = false;
  /// The colours' symbols on the beads for this run, whatever the stored choice.
  bool colourBlind = false;
};

/// Scene 0 applies the presets and opens scene 1, the game; `assets` must outlive the engine.
void RegisterScenes(platform::Engine& engine, const GameAssets& assets, SceneOptions options);

/// The screen point (pixels, top-left origin) of the centre of a column's
/// bottom cell tile, where a scripted column tap lands; none without a board.
std::optional<platform::Vector2> ColumnScreenPoint(platform::Scene& scene, int column);

/// Starts the line-match path on the bead at a screen point (pixels, top-left
/// origin); false when no bead is there.
bool DetonateAt(platform::Scene& scene, platform::Vector2 screenPoint);

/// The start-up scene: presets, then the game scene; a camera shows the background meanwhile.
void BuildStartupScene(platform::Scene& scene);
/// The game scene, in creation order: hub, state holder, HUD, theme, camera, board, input,
/// explosion check, effects, and the pause card over them all (with the start card).
void BuildGameScene(platform::Scene& scene, const GameAssets& assets, SceneOptions options);

}  // namespace content
