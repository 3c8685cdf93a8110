#pragma once

#include <cstdint>
#include <optional>

#include "content/game_assets.h"
#include "platform/app/engine.h"
#include "platform/render/rect.h"
#include "shell/game_states.h"
#include "shell/progress.h"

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
  /// The first-time hints. The simulator's bots read none, and its recorded traces keep to
  /// the play.
  bool hints = true;
  /// The music loop. The simulator's games are heard by nobody, so they skip its per-frame
  /// look at the stored volumes.
  bool music = true;
  /// What the start-up scene opens: the stored level (as every scripted run
  /// does), the title card, or the level map.
  enum class Opening : std::uint8_t { Level, Title, Map };
  Opening opening = Opening::Level;
};

/// Scene 0 applies the presets and opens the scene `options.opening` names;
/// scene 1 is the game, 2 the level map, 3 the title card. A level picked on
/// the map to play again is kept between them for the run. `assets` must
/// outlive the engine.
void RegisterScenes(platform::Engine& engine, const GameAssets& assets,
                    const SceneOptions& options);

/// How the progress runs through the assets' levels: past the last, Next
/// loops back to the middle of the set.
LevelSet LevelSetOf(const GameAssets& assets);

/// The screen point (pixels, top-left origin) of the centre of a column's
/// bottom cell tile, where a scripted column tap lands; none without a board.
std::optional<platform::Vector2> ColumnScreenPoint(platform::Scene& scene, int column);

/// The rectangle on the screen (pixels, top-left origin) the board's tiles, low tiles and
/// arrows cover; none without a board.
std::optional<platform::Rect> BoardScreenRect(platform::Scene& scene);

/// Starts the line-match path on the bead at a screen point (pixels, top-left
/// origin); false when no bead is there.
bool DetonateAt(platform::Scene& scene, platform::Vector2 screenPoint);

/// The start-up scene: presets, then the scene of build index `opens` (the
/// game's by default); a camera shows the background meanwhile.
void BuildStartupScene(platform::Scene& scene, int opens = 1);
/// The game scene, in creation order: hub, state holder, HUD, theme, camera, board, input,
/// explosion check, effects, and the pause card over them all (with the start card).
/// `replayLevel` keeps a level picked on the map to play again (null: none is kept).
void BuildGameScene(platform::Scene& scene, const GameAssets& assets, const SceneOptions& options,
                    std::optional<int>* replayLevel = nullptr);

}  // namespace content
