#include "game/ui/goal_line.h"

#include "game/base/goal_words.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void GoalLine::Start() {
  if (!text) return;
  // The first level as the board and the tutorial know it.
  const bool first = hud_.CurrentLevel() == 0;
  text->text = first ? GoalWords(board_.PlayedLevel().goals) : std::string();
  text->gameObject().SetActive(first && !text->text.empty());
}

}  // namespace Pomelo
