#include "sim/play.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/game_scene.h"
#include "content/scenes.h"
#include "game/base/board_rules.h"
#include "game/base/tutorial_script.h"
#include "game/board/game_controller.h"
#include "game/input/interaction_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/storage/memory_settings.h"
#include "shell/canvas_controller.h"

namespace sim {

namespace {

// A player looks at the board for a moment once the input lock is free.
constexpr long long kThinkFrames = 24;

View Look(const content::GameSceneParts& game) {
  const Pomelo::GameController& board = game.board;
  View view;
  view.rows = board.BoardRows();
  const auto& preview = board.BlockColorValue();
  view.preview = {static_cast<Pomelo::ColorType>(preview[0]),
                  static_cast<Pomelo::ColorType>(preview[1])};
  for (const Pomelo::GoalImageHandler* goal : game.goals.goalImageHandlers) {
    view.goals.push_back({goal->colorType, std::max(0, goal->CurrentValue())});
  }
  return view;
}

// On the first level the hand shows the only column the tutorial takes.
std::optional<int> TutorialColumn(const platform::Settings& settings) {
  const CanvasController* hud = CanvasController::instance;
  if (!hud || hud->CurrentLevel() != 0) return std::nullopt;
  switch (Pomelo::GetTutorialStep(true, settings)) {
    case Pomelo::TutorialStep::First:
      return Pomelo::tutorial_script::kFirst.coloumn;
    case Pomelo::TutorialStep::Second:
      return Pomelo::tutorial_script::kSecond.coloumn;
    case Pomelo::TutorialStep::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t GameSeed(std::uint64_t base, int level, int index) {
  // SplitMix64 over the three, so neighbouring games share nothing.
  std::uint64_t z = base * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(level) * 1000003ULL +
                    static_cast<std::uint64_t>(index);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

GameResult PlayGame(const content::GameAssets& assets, const GameSetup& setup) {
  platform::HeadlessBackend backend(platform::Screen{1080, 1920});
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine::Config config;
  config.seed = setup.seed;
  platform::Engine engine(backend, settings, analytics, config);
  engine.log().SetEnabled(false);
  if (setup.trace) engine.trace().OpenStream(*setup.trace);
  content::SceneOptions scene;
  scene.isFixedLevel = true;
  scene.fixedLevel = setup.level;
  content::RegisterScenes(engine, assets, scene);

  GameResult result;
  std::mt19937_64 rolls(setup.seed);
  std::size_t nextReplay = 0;
  long long freeSince = -1;  // the frame the input lock was last seen free
  backend.SetFrameHook([&](long long frame) {
    platform::Scene* active = engine.activeScene();
    const content::GameSceneParts* game = active ? content::GameSceneOf(*active) : nullptr;
    if (!game || game->hud.isFinished()) return;
    const Pomelo::GameController* board = &game->board;
    const Pomelo::InteractionController* input = &game->input;
    std::optional<int> column;
    if (setup.replay) {
      const std::vector<Tap>& taps = *setup.replay;
      if (nextReplay < taps.size() && taps[nextReplay].frame == frame) {
        column = taps[nextReplay++].column;
      }
    } else {
      if (input->isClicked || board->baseHandlers.empty()) {
        freeSince = -1;
        return;
      }
      if (freeSince < 0) freeSince = frame;
      if (frame - freeSince < kThinkFrames) return;
      column = TutorialColumn(settings);
      if (!column) column = Choose(setup.bot, Look(*game), rolls());
      freeSince = -1;
    }
    if (!column) return;
    if (const auto point = content::ColumnScreenPoint(*active, *column)) {
      backend.ScheduleTap(frame, *point);
      result.taps.push_back({frame, *column});
    }
  });

  engine.LoadScene(0);
  bool done = false;
  for (long long frame = 0; frame < kFrameCap && !done; ++frame) {
    engine.RunFrame();
    result.frames = frame + 1;
    const CanvasController* hud = CanvasController::instance;
    done = hud && hud->isFinished();
  }

  const CanvasController* hud = CanvasController::instance;
  if (hud) result.turns = hud->turns();
  if (hud && hud->result()) {
    const LevelResult& end = *hud->result();
    result.seconds = static_cast<double>(end.seconds);
    result.won = end.won;
    result.stars = end.stars;
    if (!end.won)
      result.loss = end.loss == LossCause::FullColumn ? Loss::FullColumn : Loss::FullBoard;
  } else {
    result.loss = Loss::OutOfTime;
    if (hud) result.seconds = static_cast<double>(hud->timer);
  }
  engine.Shutdown();
  return result;
}

}  // namespace sim
