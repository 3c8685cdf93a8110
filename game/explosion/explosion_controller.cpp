#include "game/explosion/explosion_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/base/board_rules.h"
#include "game/base/collaborator.h"
#include "game/base/tutorial_script.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "game/effects/vfx_controller.h"
#include "game/input/interaction_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/app/trace.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/storage/settings.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/sound_cue.h"

namespace Pomelo {

const ExplosionController::Collaborators& ExplosionController::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The explosion check reaches the board, the input, the goals, the effects, "
                      "the HUD and the hub: the scene's builder hands them to "
                      "ExplosionController::Connect.");
}

// The recursion below runs through the neighbour probe: each bead is added
// once per group and probed once per addition. A turn starts from empty
// groups (ForgetUnfinishedGroups) and hands over only beads of the landed
// bead's colour, so no group is appended during it, and the depth is bounded
// by the beads of that colour on the board times the groups the list holds
// (one after the first turn).
void ExplosionController::AddExplosionColorHandler(ColorHandler* colorHandler) {
  if (explosionColorHandlers_.empty()) {
    explosionColorHandlers_.push_back({colorHandler});
    return;
  }
  // The count is read again at every visit: groups appended by the recursion
  // below are walked too. Groups are reached by index, never held by
  // reference across the probe, which may append groups and move the list.
  for (std::size_t i = 0; i < explosionColorHandlers_.size(); ++i) {
    const std::vector<ColorHandler*>& group = explosionColorHandlers_[i];
    if (!group.empty() && group.front()->colorType() != colorHandler->colorType()) {
      explosionColorHandlers_.push_back({colorHandler});  // a group of its own, not probed
      continue;
    }
    if (std::find(group.begin(), group.end(), colorHandler) != group.end()) continue;
    // An empty group, or one of its colour without it: it joins and probes.
    explosionColorHandlers_[i].push_back(colorHandler);
    colorHandler->CheckRaycast();
  }
}

void ExplosionController::ExplodeBead(ColorHandler& b) {
  if (b.tutorialObject) b.tutorialObject->SetActive(false);
  if (auto* body = b.GetComponent<platform::Rigidbody2D>()) {
    body->SetType(platform::BodyType::Static);
  }
  if (b.sprite) b.sprite->SetEnabled(false);
  if (auto* box = b.GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
  const Collaborators& with = With();
  const platform::Vector3 at = b.transform().position();
  with.effects.ShowNova(at, b.colorType());
  with.board.RemoveBead(b);
  with.goals.UpdateInvisibleGoalHandlers(b.colorType());
  with.goals.UpdateInvisibleGoalHandlers(ColorType::COLORFUL);
  with.effects.ShowExplosion(at, b.colorType());
  if (with.goals.HasGoalNumber(ColorType::COLORFUL))
    with.effects.ShowTrail(at, b.colorType(), true);
  if (with.goals.HasGoalNumber(b.colorType())) with.effects.ShowTrail(at, b.colorType(), false);
}

// One turn, in the order it plays. It runs on the tapped bead, as the rules have it: the check
// it starts runs on the landed bead too and ends when that bead goes with its group, so the
// lock comes off first.
platform::Sequence ExplosionController::PlayTurn(ColorHandler* bead) {
  // Drop: pushed down once; the preview deals the next colours while the bead falls.
  bead->PushDown();
  const platform::SequenceHandle deal = bead->StartSequence(With().goals.DealNextColors());
  co_await deal;
  // Land: it rests on its column (or gives up after a while, so a bead with nothing of its
  // column under it cannot hold the lock), then a frame and 0.1 s pass. The probe asks the
  // physics each frame: a body coming to rest has no handle to await. A bead that lands while
  // the previous turn's group still bursts awaits that check and lands again: the beads under
  // it may be going.
  for (bool first = true;; first = false) {
    for (float waited = 0;; waited += engine().time->deltaTime) {
      const bool rests = bead->RestsOnItsColumn() || waited >= ColorHandler::kRestTimeout;
      if (rests && first) bead->AnnounceLanding();
      co_await platform::WaitFrame{};
      if (rests) break;
    }
    co_await platform::WaitSeconds{0.1f};
    if (!IsExploding()) break;
    // A bursting check ends in the step its group goes (see CheckExplosion), the step in which
    // it stops exploding, so this wakes in the frame a look each frame would have.
    const platform::SequenceHandle bursting = check_;
    co_await platform::WaitSequence{bursting};
  }
  // Probe: every connected bead of its colour joins the turn's group.
  ForgetUnfinishedGroups();
  bead->ProbeLanded();
  // Burst, or after a quiet turn the loss checks and the rise: the check, on the landed bead.
  const float lockWait = FirstGroupWait();
  StartExplosionCheck(*bead);
  // End: the next tap is accepted once the first group has burst, before it goes; the check
  // goes on.
  co_await platform::WaitSeconds{lockWait};
  EndTurn();
}

platform::Sequence ExplosionController::CheckExplosion() {
  hasExplosion_ = false;
  isExplosionCompleted_ = false;
  const BoardModel* model = &With().board.Model();
  for (std::size_t i = 0; i < explosionColorHandlers_.size(); ++i) {
    if (explosionColorHandlers_[i].size() < kMinGroup) {
      isExplosionCompleted_ = true;
      explosionColorHandlers_[i].clear();
      continue;
    }
    hasExplosion_ = true;
    ShowSecondTutorial();
    const ColorType color = explosionColorHandlers_[i].front()->colorType();
    explodingGroup_ = true;
    for (std::size_t j = 0; j < explosionColorHandlers_[i].size(); ++j) {
      ExplodeBead(*explosionColorHandlers_[i][j]);
      PlayCue(engine(), SoundCue::Pop, PopPitch(static_cast<int>(j)));
      co_await platform::WaitSeconds{kBeadStepSeconds};
    }
    // Copy: deactivating the landed bead may end this very sequence, and the
    // group must stay whole while it is walked.
    const std::vector<ColorHandler*> group = explosionColorHandlers_[i];
    const int n = static_cast<int>(group.size());
    engine().trace->Emit("explode", [&](auto& j) {
      j["color"] = ColorTypeName(color);
      j["size"] = n;
    });
    for (ColorHandler* bead : group) bead->gameObject().SetActive(false);
    if (n >= 5) With().effects.ShowTextAnimation(n);
    isExplosionCompleted_ = true;
    explosionColorHandlers_[i].clear();
    explodingGroup_ = false;
    if (!model->HasBeadInAllUnderTopRow()) ShowTopRowWarning(false);
    // After the last group the check is over in this step, the one its group went in: a
    // landing that awaits it wakes as it stops exploding.
    if (i + 1 < explosionColorHandlers_.size()) co_await platform::WaitFrame{};
  }
  isExplosionCompleted_ = true;
  if (hasExplosion_) co_return;

  EndTurnWithoutBurst();
  co_await platform::WaitFrame{};
}

void ExplosionController::ShowSecondTutorial() {
  GameController& board = With().board;
  if (With().hud.CurrentLevel() != 0 ||
      engine().settings->GetInt(std::string(kSecondTutorialKey)) != 0) {
    return;
  }
  for (ColorHandler* bead : board.secondTutorialColorHandlers()) bead->StartScaleAnimation();
  const auto handTile = static_cast<std::size_t>(tutorial_script::kSecond.handTile);
  if (board.baseHandlers().size() > handTile) {
    board.StartScaleHandIconAt(*board.baseHandlers()[handTile]);
  }
}

void ExplosionController::EndTurnWithoutBurst() {
  const Collaborators& with = With();
  auto lose = [&with] {
    with.goals.MarkFinishRaised();
    // The fail panel names the first full column; with none full, every column stands one
    // below the top.
    std::optional<int> full;
    const int coloumns = with.board.PlayedLevel().coloumn;
    for (int c = 0; c < coloumns && !full; ++c) {
      if (with.board.Model().HasBeadInTopRow(c)) full = c;
    }
    with.hud.SetLossReason(full);
    with.hub.FinishLevel(false);
  };
  if (with.board.Model().HasBeadInAllTopRow()) {
    lose();
  } else {
    if (with.board.Model().HasAllBeadInUnderTopRow()) lose();
    if (!IsRowRising()) scrollUpRow_ = StartSequence(ScrollUpRow());
  }
}

void ExplosionController::StartExplosionCheck(ColorHandler& landed) {
  explodingGroup_ = false;
  // The landed bead owns its check, as the rules have it. A turn fills one group, and the
  // check is over in the step that group goes, so hiding the bead with it cuts nothing short;
  // the turn's lock came off before.
  check_ = landed.StartSequence(CheckExplosion());
}

bool ExplosionController::IsExploding() const {
  // A check ended from outside mid-group never clears the flag itself.
  return explodingGroup_ && IsRunning(check_);
}

float ExplosionController::FirstGroupWait() const {
  for (const auto& group : explosionColorHandlers_) {
    if (group.size() >= kMinGroup) return static_cast<float>(group.size()) * kBeadStepSeconds;
  }
  return 0;
}

void ExplosionController::EndTurn() {
  currentColorHandler_ = nullptr;
  TraceBoardWhenSettled();
  With().input.ReleaseInputLock();
}

void ExplosionController::ForgetUnfinishedGroups() {
  if (IsExploding()) return;
  for (auto& group : explosionColorHandlers_) group.clear();
}

void ExplosionController::TraceBoardWhenSettled() {
  if (engine().trace->enabled()) StartSequence(ITraceBoardWhenSettled());
}

platform::Sequence ExplosionController::ITraceBoardWhenSettled() {
  const GameController* board = &With().board;
  auto settled = [this, board] {
    // A rising row is static until it arrives, and pushes the columns up.
    if (IsRowRising()) return false;
    for (const ColorHandler* bead : board->Beads()) {
      const auto* body = bead->GetComponent<platform::Rigidbody2D>();
      if (bead->gameObject().activeInHierarchy() && body &&
          body->type() == platform::BodyType::Dynamic &&
          !(body->velocity() == platform::Vector2{})) {
        return false;
      }
    }
    return true;
  };
  // Let the exploded group go and the beads above start to fall first.
  co_await platform::WaitSeconds{0.2f};
  // A look each frame, the rise with the bodies: resting bodies have no handle, and the 3 s
  // count from here, rise or not.
  float waited = 0;
  while (!settled() && waited < 3.0f) {
    co_await platform::WaitFrame{};
    waited += engine().time->deltaTime;
  }
  engine().trace->Emit("board", [&](auto& j) { j["rows"] = board->BoardRows(); });
}

bool ExplosionController::IsRowRising() const { return IsRunning(scrollUpRow_); }

platform::Sequence ExplosionController::ScrollUpRow() {
  GameController* board = &With().board;
  auto setLowTiles = [board](platform::BodyType type) {
    for (BaseHandler* low : board->baseLowHandlers()) {
      if (auto* body = low->GetComponent<platform::Rigidbody2D>()) body->SetType(type);
    }
  };
  setLowTiles(platform::BodyType::Static);
  const platform::SequenceHandle build = StartSequence(board->CreateNewRowColors());
  co_await build;

  engine().trace->Emit("rise", [&](auto& j) {
    std::string letters;
    for (const ColorHandler* bead : board->RisingRow()) {
      letters += ColorTypeLetter(bead->colorType());
    }
    j["row"] = letters;
  });
  // The new row slides up by position; the engine has a static body moved
  // that way push the columns above it ahead of it.
  std::vector<platform::SequenceHandle> slides;
  for (ColorHandler* bead : board->RisingRow()) slides.push_back(bead->ScrollUp());
  // The last started first: the slides end together, the last in the frame's order, so the
  // others are over by then; awaiting an earlier one first would wake the rise in the middle
  // of the frame's slides and cost it a frame.
  for (auto slide = slides.rbegin(); slide != slides.rend(); ++slide) {
    const platform::SequenceHandle each = *slide;
    co_await platform::WaitSequence{each};
  }
  // The rise ends in the frame after the last slide, where it always has.
  co_await platform::WaitFrame{};
  setLowTiles(platform::BodyType::Dynamic);
  board->EndRowRise();
  engine().trace->Emit("risen");
  if (board->Model().HasBeadInAllUnderTopRow()) ShowTopRowWarning(true);
  scrollUpRow_ = {};
}

void ExplosionController::ShowTopRowWarning(bool on) {
  GameController* board = &With().board;
  const auto coloumn = static_cast<std::size_t>(std::max(board->PlayedLevel().coloumn, 0));
  bool changed = false;
  for (std::size_t c = 0; c < coloumn && c < board->baseHandlers().size(); ++c) {
    BaseHandler* tile = board->baseHandlers()[c];
    changed = changed || tile->IsRedLineAnimationRunning() != on;
    if (on) {
      tile->StartRedLineAnimation(With().hud);
    } else {
      tile->StopRedLineAnimation();
    }
  }
  if (changed) engine().trace->Emit("warning", [&](auto& j) { j["on"] = on; });
}

}  // namespace Pomelo
