/*
 * Each frame Update polls the game, and a hint moves through three stages: Met finds its rule in
 * play, Watch sets its `done_` flag and queues it in `waiting_`, and Show moves it from the front
 * of the queue into `shown_` and stores it. Start has to fill `done_` from the settings first, or
 * a hint stored earlier would be queued again. Dismiss frees `shown_` for the next in the queue,
 * while the end of the level only hides the banner.
 */
#include "game/hints/first_hints.h"

#include <algorithm>
#include <string>

#include "game/base/board_rules.h"
#include "game/base/collaborator.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "game/explosion/explosion_controller.h"
#include "game/hints/waiting_group.h"
#include "game/input/interaction_controller.h"
#include "platform/app/trace.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/storage/settings.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"
#include "shell/level_controller.h"

namespace Pomelo {

const FirstHints::Collaborators& FirstHints::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The hints watch the board, the input, the turn, the HUD and the game "
                      "state: the scene's builder hands them to FirstHints::Connect.");
}

void FirstHints::Awake() {
  // The how-to-play stands the game still over its pages: the banner must go under it then.
  runsWhilePaused = true;
}

void FirstHints::Start() {
  for (const Hint hint : kHints) {
    done_[static_cast<std::size_t>(hint)] = ReadHintShown(*engine().settings, hint);
  }
  Hide();
}

bool FirstHints::TutorialRunning() const {
  return GetTutorialStep(With().hud.CurrentLevel() == 0, *engine().settings) != TutorialStep::None;
}

void FirstHints::Update() {
  const GameStates state = With().state.currentGameState();
  if (state == GameStates::Finish) {
    Hide();
    return;
  }
  // Not over an overlay (the how-to-play), which keeps the hint for after it.
  const bool inPlay = state == GameStates::Start;
  if (banner_) banner_->root.SetActive(inPlay && shown_);
  // Nothing new while the game stands (the pause card, the start card) or the tutorial's hand
  // shows the way.
  if (!inPlay || scene().paused() || TutorialRunning()) return;
  Watch();
  // A quick second tap must not take the next hint away unread: it comes a moment after.
  if (!shown_ && !waiting_.empty() && engine().time->time >= quietUntil_) {
    // Hints met in the same frame were queued in the order of `kHints`, so Rainbow comes before
    // Group.
    const Hint next = waiting_.front();
    waiting_.erase(waiting_.begin());
    Show(next);
  }
}

void FirstHints::Watch() {
  const InteractionController& input = With().input;
  const ExplosionController& explosion = With().explosion;
  // Raised before the loop below calls Met, so a turn or a rise leaves the flag set for the Group
  // case to find once the board is quiet.
  if (input.IsInputLocked() || explosion.IsRowRising() || explosion.IsExploding()) {
    boardChanged_ = true;
  }
  for (const Hint hint : kHints) {
    bool& done = done_[static_cast<std::size_t>(hint)];
    if (done || !Met(hint)) continue;
    // Set when the hint is met, not when it shows: a rule can hold for many frames and would queue
    // its hint in each. A hint still waiting is not in the settings yet, so a later Start reads it
    // as not shown.
    done = true;
    waiting_.push_back(hint);
  }
}

bool FirstHints::Met(Hint hint) {
  const GameController& board = With().board;
  switch (hint) {
    case Hint::Rainbow: {
      const auto& goals = board.PlayedLevel().goals;
      return std::any_of(goals.begin(), goals.end(),
                         [](const Goal& g) { return g.colorType == ColorType::COLORFUL; });
    }
    case Hint::Group: {
      // Looked at once the board has come to rest after each change, not every frame.
      if (!boardChanged_ || With().input.IsInputLocked() || With().explosion.IsRowRising() ||
          With().explosion.IsExploding() || !BoardAtRest()) {
        return false;
      }
      // Cleared only past the checks above, so a board still moving is asked about again in the
      // next frame.
      boardChanged_ = false;
      return HasWaitingGroup(board.BoardRows());
    }
    case Hint::Rise:
      return With().explosion.IsRowRising();
    case Hint::Warning: {
      // A negative column count becomes 0 before the cast, which would otherwise turn it into a
      // huge unsigned number.
      const auto coloumns = static_cast<std::size_t>(std::max(board.PlayedLevel().coloumn, 0));
      for (std::size_t c = 0; c < coloumns && c < board.baseHandlers().size(); ++c) {
        if (board.baseHandlers()[c]->IsRedLineAnimationRunning()) return true;
      }
      return false;
    }
  }
  return false;
}

// Only an active bead with a dynamic body and a velocity other than zero counts as moving; a bead
// without a body never holds the Group hint back.
bool FirstHints::BoardAtRest() const {
  for (const ColorHandler* bead : With().board.Beads()) {
    const auto* body = bead->GetComponent<platform::Rigidbody2D>();
    if (bead->gameObject().activeInHierarchy() && body &&
        body->type() == platform::BodyType::Dynamic && !(body->velocity() == platform::Vector2{})) {
      return false;
    }
  }
  return true;
}

void FirstHints::Show(Hint hint) {
  shown_ = hint;
  MarkHintShown(*engine().settings, hint);
  engine().trace->Emit("hint", [&](auto& j) { j["name"] = HintName(hint); });
  if (banner_) {
    banner_->line.text = std::string(HintText(hint));
    banner_->root.SetActive(true);
  }
}

void FirstHints::Dismiss() {
  if (!shown_) return;
  Hide();
  // After a tap at 10.0 s the next waiting hint shows in the first playing frame at 10.6 s or
  // later.
  quietUntil_ = engine().time->time + kGapSeconds;
}

void FirstHints::Hide() {
  shown_.reset();
  if (banner_) banner_->root.SetActive(false);
}

}  // namespace Pomelo
