/*
 * Registers the engine's scenes, assembles the start-up and game scenes, and lets outside code
 * find places on a running board and set off a bead there. The game scene is built in two passes:
 * first the pieces are created, in the order they are to run each frame, then they are handed
 * references to one another. The finished set is stored in the scene's GameScene system as the
 * last step. The screen helpers start from that set and the main camera, and report nothing when
 * either is absent.
 */
#include "content/scenes.h"

#include <algorithm>
#include <memory>

#include "content/board_templates.h"
#include "content/effect_templates.h"
#include "content/game_scene.h"
#include "content/goal_line.h"
#include "content/hint_banner.h"
#include "content/hud.h"
#include "content/level_map_scene.h"
#include "content/pause_card.h"
#include "content/title_scene.h"
#include "content/volume_bar.h"
#include "game/base/arrow_handler.h"
#include "game/base/board_port.h"
#include "game/base/theme_container.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/board/bead_symbols.h"
#include "game/board/game_controller.h"
#include "game/effects/vfx_controller.h"
#include "game/explosion/explosion_controller.h"
#include "game/hints/first_hints.h"
#include "game/input/interaction_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/game_presets.h"
#include "shell/level_controller.h"
#include "shell/level_map.h"
#include "shell/music_player.h"
#include "shell/sound_keys.h"

namespace content {

namespace {
// Half the view height in world units: the widest board (6 columns) spans
// about nine tenths of a phone's width, with room above for the goals.
constexpr float kCameraSize = 6.0f;
}  // namespace

// The builders are kept by the engine and run later, so `options` is captured by copy while
// `assets` is captured by reference.
void RegisterScenes(platform::Engine& engine, const GameAssets& assets,
                    const SceneOptions& options) {
  using Opening = SceneOptions::Opening;
  // Whatever is neither Title nor Map opens the game scene.
  const int opens = options.opening == Opening::Title ? kTitleSceneIndex
                    : options.opening == Opening::Map ? kLevelMapSceneIndex
                                                      : kGameSceneIndex;
  engine.RegisterScene(0, [opens](platform::Scene& scene) { BuildStartupScene(scene, opens); });
  // Outlives every scene: a replay picked on the map is played by the next game scene.
  auto replay = std::make_shared<std::optional<int>>();
  // All three builders share ownership of the replay slot, so the raw pointer each scene gets
  // stays good as long as the engine keeps a builder. What the map writes there, the game scene
  // built next reads.
  engine.RegisterScene(kGameSceneIndex, [&assets, options, replay](platform::Scene& scene) {
    BuildGameScene(scene, assets, options, replay.get());
  });
  engine.RegisterScene(kLevelMapSceneIndex, [&assets, replay](platform::Scene& scene) {
    BuildLevelMapScene(scene, assets, replay.get());
  });
  engine.RegisterScene(kTitleSceneIndex, [&assets, replay](platform::Scene& scene) {
    BuildTitleScene(scene, assets, replay.get());
  });
}

// Levels are counted from 0 here: 30 levels give maxLevel 29 and loopStartLevel 15. The halving
// rounds down, so 31 levels also loop back to 15.
LevelSet LevelSetOf(const GameAssets& assets) {
  const int count = static_cast<int>(assets.levels.size());
  return {.count = count, .maxLevel = count - 1, .loopStartLevel = count / 2};
}

std::optional<platform::Vector2> ColumnScreenPoint(platform::Scene& scene, int column) {
  const GameSceneParts* game = GameSceneOf(scene);
  const platform::Camera* camera = platform::Camera::main(scene);
  if (!game || !camera) return std::nullopt;
  const Pomelo::GameController* board = &game->board;
  // PlayedLevel is the level on the board, so its size is the one the tiles were laid out by.
  const int row = board->PlayedLevel().row;
  const int columns = board->PlayedLevel().coloumn;
  if (column < 0 || column >= columns || row < 1) return std::nullopt;
  // Tiles are stored row by row, so the bottom row starts after all the others: with 8 rows of 6,
  // column 2 is tile 7 * 6 + 2 = 44.
  const std::size_t index = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(column);
  // The level's size alone does not prove the tiles exist, so the index is checked against the
  // list itself.
  if (index >= board->baseHandlers().size()) return std::nullopt;
  return camera->WorldToScreenPoint(board->baseHandlers()[index]->transform().position());
}

// Takes the union of the pieces' rectangles in screen space. Pieces without a sprite renderer add
// nothing, and if no piece has one the result is none.
std::optional<platform::Rect> BoardScreenRect(platform::Scene& scene) {
  const GameSceneParts* game = GameSceneOf(scene);
  const platform::Camera* camera = platform::Camera::main(scene);
  if (!game || !camera) return std::nullopt;
  const Pomelo::GameController& board = game->board;
  std::optional<platform::Rect> all;
  auto add = [&](const platform::Component* piece) {
    const auto* picture = piece->GetComponent<platform::SpriteRenderer>();
    if (!picture) return;
    const platform::Rect world = picture->worldRect();
    // World y runs up and screen y runs down, so the lower world corner gets the greater screen y.
    // Converting both corners and rebuilding the rectangle takes care of the flip and the scale
    // together.
    const platform::Rect screen =
        platform::Rect::FromCorners(camera->WorldToScreenPoint({world.x, world.y, 0}),
                                    camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0}));
    // The first piece becomes the rectangle as it is; starting from an empty one at the origin
    // would stretch the result to the screen's corner. After that each piece can only widen it: x
    // from 100 to 200 joined with 180 to 300 gives 100 to 300.
    if (!all) {
      all = screen;
      return;
    }
    all = platform::Rect::FromCorners(
        {std::min(all->x, screen.x), std::min(all->y, screen.y)},
        {std::max(all->xMax(), screen.xMax()), std::max(all->yMax(), screen.yMax())});
  };
  for (const auto* tile : board.baseHandlers()) add(tile);
  for (const auto* tile : board.baseLowHandlers()) add(tile);
  for (const auto* arrow : board.arrowHandlers()) add(arrow);
  return all;
}

// Goes straight to the explosion controller, not through the interaction controller. True means a
// bead was found and the path started, not that anything matched.
bool DetonateAt(platform::Scene& scene, platform::Vector2 screenPoint) {
  const platform::Camera* camera = platform::Camera::main(scene);
  const GameSceneParts* game = GameSceneOf(scene);
  auto* world = scene.FindSystem<platform::PhysicsWorld>();
  if (!camera || !game || !world) return false;
  const platform::Vector2 at = camera->ScreenToWorldPoint(screenPoint).xy();
  // Only colliders on the Chip layer are tested, so other layers cannot take the hit in a bead's
  // place.
  platform::BoxCollider2D* hit = world->OverlapPoint(at, scene.layers().GetMask({"Chip"}));
  auto* bead = hit ? hit->GetComponent<Pomelo::ColorHandler>() : nullptr;
  if (!bead) return false;
  game->explosion.StartDetoneColors(bead);
  return true;
}

void BuildStartupScene(platform::Scene& scene, int opens) {
  platform::GameObject* o = scene.CreateObject("GameStarter");
  // Added before GameStarter, so the presets come first in creation order.
  o->AddComponent<GamePresets>();
  o->AddComponent<GameStarter>().opens = opens;
  platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<platform::Camera>().backgroundColor = kBackground;
}

namespace {

// The HUD with the run's level set and options.
Hud BuildGameHud(platform::Scene& scene, const GameAssets& assets, const SceneOptions& options,
                 EventManager& hub, LevelController& state, std::optional<int>* replayLevel) {
  return BuildHud(scene, assets, hub, state,
                  {.levels = LevelSetOf(assets),
                   .isFixedLevel = options.isFixedLevel,
                   .fixedLevel = options.fixedLevel,
                   .overlayAtStart = options.overlay,
                   .replayLevel = replayLevel});
}

Pomelo::ThemeContainer& BuildTheme(platform::Scene& scene, const GameAssets& assets) {
  auto& theme = scene.CreateObject("ThemeContainer")->AddComponent<Pomelo::ThemeContainer>();
  theme.SetTheme(assets.theme);
  // Keeps a pointer into the assets, one reason they must outlive the scene.
  theme.sprites = &assets.sprites;
  theme.beadPixelsPerUnit = kBeadPixelsPerUnit;
  return theme;
}

// The board under a "Game" root, which it returns through `game`.
Pomelo::GameController& BuildBoard(platform::Scene& scene, const GameAssets& assets,
                                   platform::GameObject*& game) {
  // Tiles, beads and arrows each get a container under this root, so moving the root moves the
  // whole board. The controller's own object stands outside it.
  game = scene.CreateObject("Game");
  platform::GameObject* bases = scene.CreateObject("Bases", game);
  platform::GameObject* colors = scene.CreateObject("Colors", game);
  platform::GameObject* arrows = scene.CreateObject("Arrows", game);
  // The board sits a little below the middle, leaving the top for the goals.
  game->transform().SetLocalPosition({0, -0.4f, 0});

  auto& board = scene.CreateObject("GameController")->AddComponent<Pomelo::GameController>();
  board.Furnish({.levels = assets.levels,
                 .baseContainer = bases,
                 .colorContainer = colors,
                 .arrowContainer = arrows,
                 .colorPrefab = BeadTemplate(assets.sprites),
                 .colorBasePrefab = CellTileTemplate(assets.sprites),
                 .colorBaseLowPrefab = LowTileTemplate(assets.sprites),
                 .arrowPrefab = ArrowTemplate(assets.sprites),
                 .cornerSprites = CornerTiles(assets.sprites),
                 .cornerWarningWashes = CornerWarningWashes(assets.sprites),
                 .shadowSprites = EdgeShadows(assets.sprites),
                 .gameTransform = game,
                 .handIcon = MakeBoardHand(scene, game, assets.sprites),
                 .handAnimationSpeed = 1.0f});
  return board;
}

// Who reads whom, handed in once every piece is made: their creation order is their frame
// order, so none is made out of turn for another.
void Connect(const GameSceneParts& p, Pomelo::BeadSymbols& symbols) {
  // Several of these links run both ways: the goals read the board and the board reads the goals,
  // and the same holds for the board and the explosion. No creation order could satisfy them
  // through constructors.
  p.goals.Connect({.board = p.board, .theme = p.theme, .state = p.state, .hub = p.hub});
  p.board.Connect({.turn = p.explosion, .preview = p.goals, .theme = p.theme, .hud = p.hud});
  p.input.Connect({.board = p.board, .state = p.state, .hud = p.hud});
  symbols.Connect({.hub = p.hub, .theme = p.theme, .board = p.board, .goals = p.goals});
  p.effects.Connect({.goals = p.goals, .theme = p.theme});
  p.explosion.Connect({.board = p.board,
                       .input = p.input,
                       .goals = p.goals,
                       .effects = p.effects,
                       .hud = p.hud,
                       .hub = p.hub});
  // Taken out of `p` because the callback below outlives it: `p` is the caller's local, while this
  // reference leads to the component itself.
  Pomelo::GameController& board = p.board;
  // Looked up at each call, so the times are those of the level being played then, not of the one
  // at build time.
  p.hud.SetStarTimes([&board] {
    const Pomelo::LevelData& level = board.PlayedLevel();
    return StarTimes{level.secondTwoStar, level.secondThreeStar};
  });
}

}  // namespace

void BuildGameScene(platform::Scene& scene, const GameAssets& assets, const SceneOptions& options,
                    std::optional<int>* replayLevel) {
  // The hub comes first because the sound keys, the level state, the HUD and the pause card are
  // all given it as they are made.
  platform::GameObject* hubObject = scene.CreateObject("EventManager");
  auto& hub = hubObject->AddComponent<EventManager>();
  hubObject->AddComponent<SoundKeys>(hub, BuildVolumeBar(scene, assets));
  if (options.music) hubObject->AddComponent<MusicPlayer>();
  auto& state = scene.CreateObject("LevelController")->AddComponent<LevelController>(hub);
  const Hud hud = BuildGameHud(scene, assets, options, hub, state, replayLevel);
  Pomelo::ThemeContainer& theme = BuildTheme(scene, assets);
  // Before the board, so the first beads already show the symbols when they are on.
  auto& symbols = scene.CreateObject("BeadSymbols")->AddComponent<Pomelo::BeadSymbols>();
  // Set ahead of the board for the same reason the symbols are created ahead of it.
  symbols.forced = options.colourBlind;

  platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<platform::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = kBackground;

  // Filled in by BuildBoard; BuildEffects needs it, so the effects must come after the board.
  platform::GameObject* game = nullptr;
  Pomelo::GameController& board = BuildBoard(scene, assets, game);
  auto& input =
      scene.CreateObject("InteractionController")->AddComponent<Pomelo::InteractionController>();
  auto& explosion =
      scene.CreateObject("ExplosionController")->AddComponent<Pomelo::ExplosionController>();
  Pomelo::VFXController& effects = BuildEffects(scene, assets, game);
  BuildGoalLine(scene, board, hud.hud);
  auto& hints = scene.CreateObject("FirstHints")->AddComponent<Pomelo::FirstHints>();
  PauseController& pause =
      BuildPauseCard(scene, assets, options.startCard, board, hud.hud, hub, theme);

  // Holds references only, so copying it copies no component, and it is good only while the
  // scene's objects live.
  const GameSceneParts parts{.hub = hub,
                             .state = state,
                             .hud = hud.hud,
                             .theme = theme,
                             .goals = hud.goals,
                             .board = board,
                             .input = input,
                             .explosion = explosion,
                             .effects = effects,
                             .pause = pause,
                             .hints = hints};
  // Runs only now that every piece exists; before this the pieces do not know each other.
  Connect(parts, symbols);
  // Connected apart from the rest, because the banner is itself built from the hints and placed
  // under the HUD's object.
  hints.Connect(
      {.board = board, .input = input, .explosion = explosion, .hud = hud.hud, .state = state},
      BuildHintBanner(scene, &hud.hud.gameObject(), assets, hints));
  hints.SetEnabled(options.hints);
  platform::Scene* at = &scene;
  // Worked out when the loss card asks, not now: the board's place on the screen depends on the
  // camera and the tiles at that moment.
  hud.lossCard.boardRect = [at] { return BoardScreenRect(*at); };
  // Last, so that code looking the scene up by its parts finds them already connected.
  scene.System<GameScene>().parts.emplace(parts);
}

}  // namespace content
