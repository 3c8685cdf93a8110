/*
 * Maps the state and tutorial enums to fixed names through plain switches; a value outside the
 * enumerators falls through to "?".
 */
#include "shell/game_states.h"

const char* ToString(GameStates state) {
  switch (state) {
    case GameStates::Tutorial:
      return "Tutorial";
    case GameStates::Start:
      return "Start";
    case GameStates::Finish:
      return "Finish";
  }
  return "?";
}

const char* ToString(TutorialTypes type) {
  switch (type) {
    case TutorialTypes::Endless:
      return "Endless";
    case TutorialTypes::Horizontal:
      return "Horizontal";
    case TutorialTypes::None:
      return "None";
  }
  return "?";
}
