/*
 * Plays one whole game on the real game scene without a window, and works out the seed each game
 * gets. A frame hook on the backend picks the taps, from a recorded game, the tutorial, a script
 * or the bot, and the loop after it runs the frames and checks what became of each tap. The two
 * talk through locals of PlayGame that the hook captures by reference: `tapped`, `scripted`,
 * `stopped` and `result`. The outcome is read from the scene before the engine shuts down.
 */
#include "sim/play.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/game_scene.h"
#include "content/game_start.h"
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

// Copies out what a bot may see: the rows, the two preview colours and what is left of each goal,
// held at 0 so that an overshot goal does not show as negative.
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
std::optional<int> TutorialColumn(const content::GameSceneParts& game,
                                  const platform::Settings& settings) {
  // The hud counts levels from 0, while GameSetup counts them from 1.
  if (game.hud.CurrentLevel() != 0) return std::nullopt;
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

// For one base, seeds differ as long as `index` stays below 1000003; at that index level 1 would
// meet level 2's index 0. The arithmetic is unsigned, so overflow wraps and is well defined.
std::uint64_t GameSeed(std::uint64_t base, int level, int index) {
  // SplitMix64 over the three, so neighbouring games share nothing.
  std::uint64_t z = base * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(level) * 1000003ULL +
                    static_cast<std::uint64_t>(index);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

GameResult PlayGame(const content::GameAssets& assets, const GameSetup& setup) {
  // These three are made afresh for each game, so no saved progress passes from one to the next,
  // and declared before `game` so that they outlive it.
  platform::HeadlessBackend backend(platform::Screen{1080, 1920});
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  content::GameStartOptions start;
  start.seed = setup.seed;
  start.log = content::GameStartOptions::Log::Off;
  start.traceStream = setup.trace;
  start.scene.isFixedLevel = true;
  start.scene.fixedLevel = setup.level;
  start.unseen = true;
  start.scene.hints = false;
  start.scene.music = false;
  // Nothing can fail without a trace file.
  std::unique_ptr<content::Game> game =
      content::Game::Start(assets, backend, settings, analytics, std::move(start), nullptr);
  platform::Engine& engine = game->engine();

  GameResult result;
  // Drawn from only when the bot chooses, so a tutorial or scripted tap uses up no roll.
  std::mt19937_64 rolls(setup.seed);
  Thinker thinker(setup.pace, setup.seed);
  std::size_t nextReplay = 0, nextScripted = 0;
  long long freeSince = -1;  // the frame the input lock was last seen free
  long long wait = 0;        // frames the bot looks at the board before this tap
  bool tapped = false, scripted = false, stopped = false;
  backend.SetFrameHook([&](long long frame) {
    platform::Scene* active = engine.activeScene();
    const content::GameSceneParts* parts = active ? content::GameSceneOf(*active) : nullptr;
    if (!parts || parts->hud.isFinished()) return;
    const Pomelo::GameController* board = &parts->board;
    const Pomelo::InteractionController* input = &parts->input;
    std::optional<int> column;
    if (setup.replay) {
      const std::vector<Tap>& taps = *setup.replay;
      // Taps must be in rising frame order: the index moves on only at an exact match, so a tap
      // whose frame has gone by holds back all that follow. A replay skips the lock, the wait and
      // `stopAfter`.
      if (nextReplay < taps.size() && taps[nextReplay].frame == frame) {
        column = taps[nextReplay++].column;
      }
    } else {
      if (input->IsInputLocked() || board->baseHandlers().empty()) {
        // Forgets the free spell, so the wait counts from the frame the lock opens again.
        freeSince = -1;
        return;
      }
      // Draws the wait once a spell, not once a frame. At a steady 0.4 s it is 24 frames, so a
      // lock seen free at frame 100 brings the tap at frame 124.
      if (freeSince < 0) {
        freeSince = frame;
        wait = thinker.NextWait();
      }
      if (frame - freeSince < wait) return;
      // Tested after the wait and before any choice, so the board has settled and no further tap
      // is made.
      if (setup.stopAfter > 0 && result.turns >= setup.stopAfter) {
        stopped = true;
        return;
      }
      column = TutorialColumn(*parts, settings);
      // The tutorial goes first and uses up no script entry, then the script, then the bot. The
      // flag describes the latest tap and tells the loop whether a refusal should end the game.
      scripted = !column && setup.script && nextScripted < setup.script->size();
      if (scripted) column = (*setup.script)[nextScripted++];
      if (!column) column = Choose(setup.bot, Look(*parts), rolls());
      // Starts a new wait even if the tap is refused and the lock never closes.
      freeSince = -1;
    }
    if (!column) return;
    if (const auto point = content::ColumnScreenPoint(*active, *column)) {
      backend.ScheduleTap(frame, *point);
      result.taps.push_back({frame, *column});
      tapped = true;
    }
  });

  bool done = false;
  for (long long frame = 0; frame < kFrameCap && !done; ++frame) {
    game->RunFrame();
    result.frames = frame + 1;
    const platform::Scene* shown = engine.activeScene();
    const content::GameSceneParts* parts = shown ? content::GameSceneOf(*shown) : nullptr;
    // A tap counts as taken if the input is locked once its frame has run. A refused scripted tap
    // ends the game; after a refused bot tap the hook waits and chooses again, up to kFrameCap.
    if (tapped) {
      tapped = false;
      if (parts && parts->input.IsInputLocked()) {
        ++result.turns;
      } else {
        result.refused = scripted;
      }
    }
    done = stopped || result.refused || (parts && parts->hud.isFinished());
  }
  const platform::Scene* shown = engine.activeScene();
  const content::GameSceneParts* parts = shown ? content::GameSceneOf(*shown) : nullptr;
  if (parts) result.board = parts->board.BoardRows();

  const CanvasController* hud = parts ? &parts->hud : nullptr;
  // The hud's own count replaces the loop's, which was needed during play for `stopAfter`.
  if (hud) result.turns = hud->turns();
  if (hud && hud->result()) {
    const LevelResult& end = *hud->result();
    result.seconds = static_cast<double>(end.seconds);
    result.won = end.won;
    result.stars = end.stars;
    if (!end.won)
      result.loss = end.loss == LossCause::FullColumn ? Loss::FullColumn : Loss::FullBoard;
  } else {
    // A game stopped at its scripted end, or at a refused tap, has not ended.
    if (!stopped && !result.refused) result.loss = Loss::OutOfTime;
    if (hud) result.seconds = static_cast<double>(hud->seconds());
  }
  // Comes last, since `parts` and `hud` point into the engine's scene.
  engine.Shutdown();
  return result;
}

}  // namespace sim
