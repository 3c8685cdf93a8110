#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/game_scene.h"
#include "content/level_map_scene.h"
#include "content/scenes.h"
#include "content/title_scene.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "tests/support/engine_rig.h"

namespace testing_support {

/// The real game scene, headless, on the shipped assets (or levels a test
/// makes), with stored settings a test can prepare before the first load.
struct GameRig {
  struct Options {
    std::vector<Pomelo::Level> levels;  // empty: the shipped level set
    platform::Screen screen{1080, 1920};
    std::uint64_t seed = 1;
    /// Runs on the settings before the game scene first loads.
    std::function<void(platform::Settings&)> prepare;
    content::SceneOptions scene;
    /// The build index loaded first: the game, or 2 the level map, 3 the title.
    int firstScene = 1;
    /// A store the run plays on in place of `settings` (a save file, for a run that
    /// restarts); it must outlive the rig.
    platform::Settings* store = nullptr;
  };

  std::unique_ptr<content::GameAssets> assets;
  platform::HeadlessBackend backend;
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  std::unique_ptr<platform::Engine> engine;

  explicit GameRig(Options options) : backend(options.screen) {
    auto loaded = content::LoadGameAssets(POMELO_ASSETS_DIR);
    assets = std::move(loaded.assets);
    if (!options.levels.empty()) assets->levels = options.levels;
    // The game draws the text burst's words with a font; a test needs only a
    // picture per group size to tell them apart.
    for (std::size_t i = 0; i < assets->textBurstTextures.size(); ++i) {
      assets->textBurstTextures[i] =
          assets->textures.Add("text_burst_" + std::to_string(i), platform::MakeImage(4, 4));
    }
    platform::Settings& played = options.store ? *options.store : settings;
    if (options.prepare) options.prepare(played);
    platform::Engine::Config config;
    config.seed = options.seed;
    engine = std::make_unique<platform::Engine>(backend, played, analytics, config);
    content::RegisterScenes(*engine, *assets, options.scene);
    engine->LoadScene(options.firstScene);
    engine->RunFrame();  // creation and first frame: the board is generated
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }
  /// Taps a column through the real input path: down now, up in the next frame.
  void TapColumn(int column) {
    auto point = content::ColumnScreenPoint(*engine->activeScene(), column);
    if (point) backend.ScheduleTap(static_cast<long long>(engine->time().frameCount), *point);
  }
  /// Touches a world point: down now, up in the next frame.
  void TapWorld(platform::Vector3 world) {
    const platform::Camera* camera = platform::Camera::main(*engine->activeScene());
    backend.ScheduleTap(static_cast<long long>(engine->time().frameCount),
                        camera->WorldToScreenPoint(world));
  }
  /// Runs frames until `done` holds (checked after each frame); false when it
  /// still does not after `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      engine->RunFrame();
      if (done()) return true;
    }
    return false;
  }
  /// The game scene's controllers; the active scene must be a game scene.
  const content::GameSceneParts& game() const {
    return *content::GameSceneOf(*engine->activeScene());
  }
  Pomelo::GameController& board() const { return game().board; }
  Pomelo::InteractionController& input() const { return game().input; }
  Pomelo::ExplosionController& explosion() const { return game().explosion; }
  Pomelo::UIController& goals() const { return game().goals; }
  Pomelo::VFXController& effects() const { return game().effects; }
  Pomelo::ThemeContainer& theme() const { return game().theme; }
  EventManager& hub() const { return game().hub; }
  LevelController& state() const { return game().state; }
  CanvasController& hud() const { return game().hud; }
  PauseController& pause() const { return game().pause; }
  /// The level map's keeper; the active scene must be the map.
  LevelMap& map() const { return *content::LevelMapSceneOf(*engine->activeScene()); }
  /// The title card's keeper; the active scene must be the title.
  TitleScreen& title() const { return *content::TitleSceneOf(*engine->activeScene()); }
};

/// The colour of a board letter of the trace: R G B O P K Y, C for COLORFUL.
inline Pomelo::ColorType BeadColor(char letter) {
  const std::string letters = "RGBOPKYC";
  return static_cast<Pomelo::ColorType>(letters.find(letter));
}

/// Gives the board's initial beads the colours of `rows` (top first, a letter
/// a cell, read as one string): the letters fill the level's last cells, as
/// the initial beads do.
inline void PaintBoard(GameRig& rig, const std::vector<std::string>& rows) {
  std::string cells;
  for (const auto& r : rows) cells += r;
  const auto beads = rig.board().Beads();
  for (std::size_t i = 0; i < beads.size() && i < cells.size(); ++i) {
    beads[i]->SetColorType(BeadColor(cells[i]));
  }
}

/// Options that play `level` as a later level (no tutorial).
inline GameRig::Options LaterLevel(Pomelo::Level level) {
  GameRig::Options o;
  o.levels = {std::move(level)};
  o.prepare = [](platform::Settings& s) { s.SetInt("currentLevel", 4); };
  return o;
}

/// A plain level for tests: `row` x `coloumn`, `initial` beads, three colours.
inline Pomelo::Level TestLevel(int row, int coloumn, int initial) {
  Pomelo::Level level;
  level.levelData.row = row;
  level.levelData.coloumn = coloumn;
  level.levelData.initialColorCount = initial;
  level.levelData.redPercent = 34;
  level.levelData.greenPercent = 33;
  level.levelData.bluePercent = 33;
  level.levelData.mostCommonColorPercent = 50;
  level.levelData.goals = {{Pomelo::ColorType::RED, 5}};
  level.levelData.secondThreeStar = 30;
  level.levelData.secondTwoStar = 60;
  return level;
}

}  // namespace testing_support
