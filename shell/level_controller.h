#pragma once

#include "platform/scene/component.h"
#include "shell/game_states.h"

class EventManager;

/// Holds the game state, which taps read to stop once the level is over.
class LevelController : public platform::Component {
 public:
  /// Listens to `hub`, which outlives it (both live as long as the scene).
  explicit LevelController(EventManager& hub) : hub_(hub) {}

  GameStates currentGameState() const { return currentGameState_; }
  /// Sets the state (the goal tracker does so directly when every goal is met).
  void SetCurrentGameState(GameStates state);
  FinishTypes currentFinishType = FinishTypes::Win;
  TutorialTypes currentTutorialType = TutorialTypes::Endless;

  // Listeners of the event hub.
  void StartTutorial(TutorialTypes tutorialType);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton();
  void ClickRestartButton();

 protected:
  void Awake() override;
  void Start() override;

 private:
  EventManager& hub_;
  GameStates currentGameState_ = GameStates::Tutorial;
};
