#pragma once

#include "platform/core/compat_atomic.h"
#include "platform/scene/component.h"
#include "shell/game_states.h"
#include "shell/listener_list.h"

/// The game scene's event hub: the moments of a level's life, carried
/// between components that hold no reference to each other. Made anew with
/// every load of the game scene, so every level starts with fresh lists.
class EventManager : public platform::Component {
 public:
  std::atomic<ListenerList<TutorialTypes>> OnStartTutorial;  // guarded: use Add/Remove
  ListenerList<> OnStartLevel;                               // open: append and store back
  std::atomic<ListenerList<bool>> OnFinishLevel;             // guarded: use Add/Remove
  ListenerList<> OnClickNextButton;                          // open
  ListenerList<> OnClickRestartButton;                       // open
  ListenerList<> OnPrefsChanged;  // open: the settings card stored new choices

  void AddOnStartTutorial(Listener<TutorialTypes> listener);
  void RemoveOnStartTutorial(Listener<TutorialTypes> listener);
  void AddOnFinishLevel(Listener<bool> listener);
  void RemoveOnFinishLevel(Listener<bool> listener);

  /// Each calls its event's listeners in the order added; nothing when there are none.
  void StartTutorial(TutorialTypes tutorialType);
  void StartLevel();
  void FinishLevel(bool isWin);
  void ClickNextButton();
  void ClickRestartButton();
  void PrefsChanged();
};
