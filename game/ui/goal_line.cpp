#include "game/ui/goal_line.h"

#include "game/base/goal_words.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void GoalLine::Start() {
  if (!text) return;
  const bool first = hud_.Level() == 0;
  text->text = first ? GoalWords(board_.PlayedLevel().goals) : std::string();
  text->gameObject().SetActive(first && !text->text.empty());
}

}  // namespace Pomelo
