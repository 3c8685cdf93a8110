/*
 * Tracks the game state from the scene's events. `Awake` puts the handlers on the hub's lists, and
 * `Start` then raises the level start through that same hub, so the call comes back to
 * `StartLevel` here in its turn among the other listeners. State changes pass through
 * `SetCurrentGameState`, which traces them.
 */
#include "shell/level_controller.h"

#include "platform/app/trace.h"
#include "platform/core/debug_log.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/scene.h"
#include "shell/event_manager.h"

void LevelController::Awake() {
  // Emitted here directly, since `SetCurrentGameState` skips a state equal to the current one and
  // would leave the initial Tutorial out of the trace.
  engine().trace->Emit("state", [&](auto& j) { j["state"] = ToString(currentGameState_); });
  EventManager* hub = &hub_;
  hub->AddOnStartTutorial(Listener<TutorialTypes>::Of<&LevelController::StartTutorial>(this));
  hub->OnStartLevel = With(hub->OnStartLevel, Listener<>::Of<&LevelController::StartLevel>(this));
  hub->AddOnFinishLevel(Listener<bool>::Of<&LevelController::FinishLevel>(this));
  hub->OnClickNextButton =
      With(hub->OnClickNextButton, Listener<>::Of<&LevelController::ClickNextButton>(this));
  hub->OnClickRestartButton =
      With(hub->OnClickRestartButton, Listener<>::Of<&LevelController::ClickRestartButton>(this));
}

void LevelController::Start() { hub_.StartLevel(); }

void LevelController::SetCurrentGameState(GameStates state) {
  // A repeated finish is traced once.
  if (state == currentGameState_) return;
  currentGameState_ = state;
  engine().trace->Emit("state", [&](auto& j) { j["state"] = ToString(state); });
}

void LevelController::StartTutorial(TutorialTypes tutorialType) {
  SetCurrentGameState(GameStates::Tutorial);
  currentTutorialType = tutorialType;
}

void LevelController::StartLevel() { SetCurrentGameState(GameStates::Start); }

void LevelController::FinishLevel(bool /*isWin*/) { SetCurrentGameState(GameStates::Finish); }

void LevelController::ClickNextButton() { engine().log->Log("ClickNextButton"); }

void LevelController::ClickRestartButton() { engine().log->Log("ClickRestartButton"); }
