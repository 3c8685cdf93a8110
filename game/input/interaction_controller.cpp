#include "game/input/interaction_controller.h"

#include "game/board/game_controller.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/scene.h"

namespace Pomelo {

void InteractionController::Awake() {
  scene().ClaimInstance(instance, this);
  ResetColoumnPlayerPrefs();
}

ColoumnCounters InteractionController::Counters() const {
  // The level's row count, read at each call: the board is generated after
  // this controller is created.
  const GameController* board = GameController::instance;
  return ColoumnCounters(*engine().settings, board ? board->currentLevel.levelData.row : 0);
}

void InteractionController::ResetColoumnPlayerPrefs() { Counters().ResetColoumnPlayerPrefs(); }
void InteractionController::AddColoumnPlayerPrefs(int c) { Counters().AddColoumnPlayerPrefs(c); }
void InteractionController::RemoveColoumnPlayerPrefs(int c) {
  Counters().RemoveColoumnPlayerPrefs(c);
}
bool InteractionController::HasBeadInTopRow(int c) const { return Counters().HasBeadInTopRow(c); }
bool InteractionController::HasBeadInAllTopRow() const { return Counters().HasBeadInAllTopRow(); }
bool InteractionController::HasAllBeadInUnderTopRow() const {
  return Counters().HasAllBeadInUnderTopRow();
}
bool InteractionController::HasBeadInAllUnderTopRow() const {
  return Counters().HasBeadInAllUnderTopRow();
}

}  // namespace Pomelo
