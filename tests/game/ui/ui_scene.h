#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/goal_panel.h"
#include "game/base/theme_container.h"
#include "game/beads/bead_turn.h"
#include "game/board/game_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "tests/support/engine_rig.h"

namespace ui_testing {

/// A board that only holds its level: the goal and preview panels read the
/// level, the chances and the bead list from it, and nothing else of the board runs.
class LevelOnlyBoard : public Pomelo::GameController {
 public:
  /// Whether the board reads as full; it holds no beads to fill it with.
  bool gridFull = false;
  bool IsGridFull() const override { return gridFull; }

 protected:
  void Start() override {
    if (!pieces().levels.empty()) PickLevel();
  }
};

/// The turn of a board that makes no beads: nothing ever asks it.
class NoTurn : public Pomelo::BeadTurn {
 public:
  void AddExplosionColorHandler(Pomelo::ColorHandler*) override {}
  bool IsExploding() const override { return false; }
  void ForgetUnfinishedGroups() override {}
  float FirstGroupWait() const override { return 0; }
  void StartExplosionCheck(Pomelo::ColorHandler&) override {}
  void EndTurn() override {}
};

/// Hears the finish event, as the HUD and the state holder do.
class FinishRecorder : public platform::Component {
 public:
  explicit FinishRecorder(EventManager& hub) : hub_(hub) {}
  std::vector<bool> finishes;
  void OnFinishLevel(bool isWin) { finishes.push_back(isWin); }

 protected:
  void Awake() override {
    hub_.AddOnFinishLevel(Listener<bool>::Of<&FinishRecorder::OnFinishLevel>(this));
  }

 private:
  EventManager& hub_;
};

/// The shipped assets, loaded once: the theme and the bead pictures.
inline const content::GameAssets& Assets() {
  static const std::unique_ptr<content::GameAssets> assets =
      content::LoadGameAssets(POMELO_ASSETS_DIR).assets;
  return *assets;
}

/// A level with the given goals whose beads are dealt RED, GREEN and BLUE.
inline Pomelo::Level LevelWithGoals(std::vector<Pomelo::Goal> goals) {
  Pomelo::Level level;
  level.levelData.row = 7;
  level.levelData.coloumn = 6;
  level.levelData.goals = std::move(goals);
  level.levelData.redPercent = 34;
  level.levelData.greenPercent = 33;
  level.levelData.bluePercent = 33;
  return level;
}

/// The game scene cut down to what the goal and preview panels meet: the
/// event hub, the state holder, the theme, the main camera, a HUD canvas with
/// its in-play panel and the panels on it, and a board that only holds the level.
class UiScene {
 public:
  explicit UiScene(Pomelo::Level level) {
    rig_ = std::make_unique<testing_support::EngineRig>([this, level](platform::Scene& scene) {
      auto* hub = &scene.CreateObject("EventManager")->AddComponent<EventManager>();
      auto* state = &scene.CreateObject("LevelController")->AddComponent<LevelController>(*hub);
      state_ = state;
      recorder_ = &scene.CreateObject("FinishRecorder")->AddComponent<FinishRecorder>(*hub);
      auto& theme = scene.CreateObject("ThemeContainer")->AddComponent<Pomelo::ThemeContainer>();
      theme.SetTheme(Assets().theme);
      theme.sprites = &Assets().sprites;
      platform::GameObject* camera = scene.CreateObject("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<platform::Camera>().orthographicSize = 6;
      platform::GameObject* canvas = scene.CreateObject("Canvas");
      canvas->AddComponent<platform::Canvas>();
      platform::GameObject* gamePanel = scene.CreateObject("GamePanel", canvas);
      gamePanel->AddComponent<platform::RectTransform>().Stretch();
      ui_ = &content::BuildGoalAndPreviewPanels(scene, gamePanel, Assets());
      // The HUD only for the level it says is played, a later one (no tutorial colours): no
      // panel of its is built.
      auto& hud = scene.CreateObject("HUD")->AddComponent<CanvasController>(
          *hub, *state, HudRun{.isFixedLevel = true, .fixedLevel = 2});
      board_ = &scene.CreateObject("GameController")->AddComponent<LevelOnlyBoard>();
      board_->Furnish({.levels = {level}});
      ui_->Connect({.board = *board_, .theme = theme, .state = *state, .hub = *hub});
      board_->Connect({.turn = turn_, .preview = *ui_, .theme = theme, .hud = hud});
    });
  }

  Pomelo::UIController& ui() { return *ui_; }
  LevelOnlyBoard& board() { return *board_; }
  const std::vector<bool>& finishes() const { return recorder_->finishes; }
  GameStates state() const { return state_->currentGameState(); }
  platform::Scene& scene() { return rig_->scene(); }
  platform::Engine& engine() { return rig_->engine; }
  void Frames(int n) { rig_->Frames(n); }

  /// The counter of the level's `index`-th goal.
  Pomelo::GoalImageHandler& goal(std::size_t index) { return *ui_->goalImageHandlers.at(index); }
  /// What the explosion cycle does for one exploded bead: its own colour's
  /// hidden value and the COLORFUL one.
  void ExplodeBead(Pomelo::ColorType color) {
    ui_->UpdateInvisibleGoalHandlers(color);
    ui_->UpdateInvisibleGoalHandlers(Pomelo::ColorType::COLORFUL);
  }
  /// What the trails of one exploded bead do when they land, for the goals still open.
  void LandTrails(Pomelo::ColorType color) {
    const bool colorful = ui_->HasGoalNumber(Pomelo::ColorType::COLORFUL);
    const bool own = ui_->HasGoalNumber(color);
    if (colorful) ui_->UpdateGoalHandlers(Pomelo::ColorType::COLORFUL);
    if (own) ui_->UpdateGoalHandlers(color);
  }

 private:
  std::unique_ptr<testing_support::EngineRig> rig_;
  Pomelo::UIController* ui_ = nullptr;
  LevelOnlyBoard* board_ = nullptr;
  FinishRecorder* recorder_ = nullptr;
  LevelController* state_ = nullptr;
  NoTurn turn_;
};

/// The sprite the theme gives a colour's bead.
inline platform::RectInt BeadRegion(Pomelo::ColorType color) {
  return Assets()
      .sprites
      .Get(
          Assets().theme.themePresets.at(static_cast<std::size_t>(Pomelo::ToInt(color))).beadSprite)
      .region;
}

}  // namespace ui_testing
