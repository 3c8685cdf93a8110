/*
 * Holds the listener lists for a level's moments and calls them on request. The two atomic lists
 * change through `GuardedReplace`, handed a function that builds the new list from the current
 * one, while the others are raised as they stand.
 */
#include "shell/event_manager.h"

void EventManager::AddOnStartTutorial(Listener<TutorialTypes> listener) {
  GuardedReplace(OnStartTutorial, [&](const auto& list) { return With(list, listener); });
}

void EventManager::RemoveOnStartTutorial(Listener<TutorialTypes> listener) {
  GuardedReplace(OnStartTutorial, [&](const auto& list) { return Without(list, listener); });
}

void EventManager::AddOnFinishLevel(Listener<bool> listener) {
  GuardedReplace(OnFinishLevel, [&](const auto& list) { return With(list, listener); });
}

void EventManager::RemoveOnFinishLevel(Listener<bool> listener) {
  GuardedReplace(OnFinishLevel, [&](const auto& list) { return Without(list, listener); });
}

void EventManager::StartTutorial(TutorialTypes tutorialType) {
  // `load` takes a copy, so a listener added or removed during the calls counts from the next
  // raise.
  Raise(OnStartTutorial.load(), tutorialType);
}

void EventManager::StartLevel() { Raise(OnStartLevel); }

void EventManager::FinishLevel(bool isWin) { Raise(OnFinishLevel.load(), isWin); }

void EventManager::ClickNextButton() { Raise(OnClickNextButton); }

void EventManager::ClickRestartButton() { Raise(OnClickRestartButton); }

void EventManager::PrefsChanged() { Raise(OnPrefsChanged); }
