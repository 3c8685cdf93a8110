#pragma once

#include "game/base/board_port.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"

namespace Pomelo {

/// One line under the goals that says in words what the first level asks ("Burst 5 orange and
/// 4 blue beads"): a new player sees the goal counters before knowing what they count. Every
/// other level leaves it hidden. Its words are set in the first frame, once the HUD knows the
/// level's place in the set.
class GoalLine : public platform::Component {
 public:
  /// `board` gives the level's goals, `hud` its place; both live as long as the scene.
  GoalLine(const BoardPort& board, const CanvasController& hud) : board_(board), hud_(hud) {}

  platform::UIText* text = nullptr;  // on an object of its own, hidden on other levels

 protected:
  void Start() override;

 private:
  const BoardPort& board_;
  const CanvasController& hud_;
};

}  // namespace Pomelo
