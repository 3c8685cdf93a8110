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
#include "platform/core/debug_log.h"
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
  if (explosionColorHandlers.empty()) {
    explosionColorHandlers.push_back({colorHandler});
    return;
  }
  // The count is read again at every visit: groups appended by the recursion
  // below are walked too. Groups are reached by index, never held by
  // reference across the probe, which may append groups and move the list.
  for (std::size_t i = 0; i < explosionColorHandlers.size(); ++i) {
    const std::vector<ColorHandler*>& group = explosionColorHandlers[i];
    if (!group.empty() && group.front()->colorType() != colorHandler->colorType()) {
      explosionColorHandlers.push_back({colorHandler});  // a group of its own, not probed
      continue;
    }
    if (std::find(group.begin(), group.end(), colorHandler) != group.end()) continue;
    // An empty group, or one of its colour without it: it joins and probes.
    explosionColorHandlers[i].push_back(colorHandler);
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

platform::Sequence ExplosionController::CheckExplosion() {
  hasExplosion = false;
  isExplosionCompleted = false;
  const BoardModel* model = &With().board.Model();
  for (std::size_t i = 0; i < explosionColorHandlers.size(); ++i) {
    if (explosionColorHandlers[i].size() < kMinGroup) {
      isExplosionCompleted = true;
      explosionColorHandlers[i].clear();
      continue;
    }
    hasExplosion = true;
    ShowSecondTutorial();
    const ColorType color = explosionColorHandlers[i].front()->colorType();
    explodingGroup_ = true;
    for (std::size_t j = 0; j < explosionColorHandlers[i].size(); ++j) {
      ExplodeBead(*explosionColorHandlers[i][j]);
      PlayCue(engine(), SoundCue::Pop, PopPitch(static_cast<int>(j)));
      co_await platform::WaitSeconds{kBeadStepSeconds};
    }
    // Copy: deactivating the landed bead may end this very sequence, and the
    // group must stay whole while it is walked.
    const std::vector<ColorHandler*> group = explosionColorHandlers[i];
    const int n = static_cast<int>(group.size());
    engine().trace->Emit("explode", [&](auto& j) {
      j["color"] = ColorTypeName(color);
      j["size"] = n;
    });
    for (ColorHandler* bead : group) bead->gameObject().SetActive(false);
    if (n >= 5) With().effects.ShowTextAnimation(n);
    isExplosionCompleted = true;
    explosionColorHandlers[i].clear();
    explodingGroup_ = false;
    if (!model->HasBeadInAllUnderTopRow()) ShowTopRowWarning(false);
    co_await platform::WaitFrame{};
  }
  isExplosionCompleted = true;
  if (hasExplosion) co_return;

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
  // The landed bead owns its check, as the rules have it: hiding that bead with its group
  // ends the check there, and the turn's lock was released before.
  check_ = landed.StartSequence(CheckExplosion());
}

bool ExplosionController::IsExploding() const {
  // A check ended from outside mid-group never clears the flag itself.
  return explodingGroup_ && IsRunning(check_);
}

float ExplosionController::FirstGroupWait() const {
  for (const auto& group : explosionColorHandlers) {
    if (group.size() >= kMinGroup) return static_cast<float>(group.size()) * kBeadStepSeconds;
  }
  return 0;
}

void ExplosionController::EndTurn() {
  currentColorHandler = nullptr;
  TraceBoardWhenSettled();
  With().input.ReleaseInputLock();
}

void ExplosionController::ForgetUnfinishedGroups() {
  if (IsExploding()) return;
  for (auto& group : explosionColorHandlers) group.clear();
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
  float waited = 0;
  while (!settled() && waited < 3.0f) {
    co_await platform::WaitFrame{};
    waited += engine().time->deltaTime;
  }
  engine().trace->Emit("board", [&](auto& j) { j["rows"] = board->BoardRows(); });
}

void ExplosionController::StartDetoneColors(ColorHandler* colorHandler) {
  currentColorHandler = colorHandler;
  dropableNumberCount_ = 0;
  isExplosionCompleted = false;
  hasDropableNumber_ = false;
  StartSequence(DetoneColors(0));
}

// The line bursts: a yellow line takes its whole rows and columns; each bead leaves the board
// and its column's counter, credits its goal and shows its effects. `backup` keeps the beads
// that burst, for the refill of the top row.
void ExplosionController::BurstLine(std::vector<ColorHandler*>& detonableNumberHandlers,
                                    std::vector<ColorHandler*>& backupNumberHandlers, int depth) {
  GameController* board = &With().board;
  UIController* ui = &With().goals;
  VFXController* vfx = &With().effects;
  const ColorType lineColor = detonableNumberHandlers.front()->colorType();
  if (lineColor == ColorType::YELLOW) {
    detonableNumberHandlers = board->GetJokerDetonableColorHandlers(detonableNumberHandlers);
  }
  ++dropableNumberCount_;
  backupNumberHandlers = detonableNumberHandlers;
  engine().trace->Emit("detonate", [&](auto& j) {
    j["color"] = ColorTypeName(lineColor);
    j["size"] = static_cast<int>(detonableNumberHandlers.size());
    j["cascade"] = depth;
  });
  for (ColorHandler* b : detonableNumberHandlers) {
    const platform::Vector3 at = b->transform().position();
    vfx->ShowNova(at, b->colorType());
    board->RemoveBead(*b);
    b->gameObject().SetActive(false);
    ui->UpdateInvisibleGoalHandlers(b->colorType());
    vfx->ShowExplosion(at, b->colorType());
    if (ui->HasGoalNumber(b->colorType())) {
      vfx->ShowTrail(at, b->colorType(), false);
    } else {
      hasGoalNumber_ = false;
    }
  }
}

// Per column of the match, in the order first met: its topmost matched cell (row, column) and
// how many of the column's beads the match took. Sorts `detonableNumberHandlers` by row and
// leaves one bead a column in it.
std::vector<std::pair<platform::Vector2, int>> ExplosionController::ColumnsOfMatch(
    std::vector<ColorHandler*>& detonableNumberHandlers) {
  std::vector<std::pair<platform::Vector2, int>> sameColoumnNumberHandlers;
  std::sort(detonableNumberHandlers.begin(), detonableNumberHandlers.end(),
            [](const ColorHandler* a, const ColorHandler* b) {
              return SortByRowIndex(a->chipColor(), b->chipColor()) < 0;
            });
  for (std::size_t i = 0; i < detonableNumberHandlers.size(); ++i) {
    const ChipColor top = detonableNumberHandlers[i]->chipColor();
    const platform::Vector2 cell{static_cast<float>(top.rowIndex),
                                 static_cast<float>(top.coloumnIndex)};
    int n = 1;
    for (std::size_t j = 0; j < detonableNumberHandlers.size();) {
      const ChipColor& other = detonableNumberHandlers[j]->chipColor();
      if (other.coloumnIndex == top.coloumnIndex && other.rowIndex != top.rowIndex) {
        ++n;
        detonableNumberHandlers.erase(detonableNumberHandlers.begin() +
                                      static_cast<std::ptrdiff_t>(j));
        if (j < i) --i;
        continue;
      }
      ++j;
    }
    auto entry = std::find_if(sameColoumnNumberHandlers.begin(), sameColoumnNumberHandlers.end(),
                              [cell](const auto& e) { return e.first == cell; });
    if (entry == sameColoumnNumberHandlers.end()) {
      sameColoumnNumberHandlers.emplace_back(cell, n);
    } else {
      entry->second = n;
    }
  }

  return sameColoumnNumberHandlers;
}

// The beads above each column's gap fall by the cells it lost; a top-row gap is refilled from
// the burst beads. Every bead set falling is listed in `dropableNumberHandlers`, its fall in
// `falls`.
void ExplosionController::DropAbove(
    const std::vector<std::pair<platform::Vector2, int>>& sameColoumnNumberHandlers,
    std::vector<ColorHandler*>& backupNumberHandlers,
    std::vector<ColorHandler*>& dropableNumberHandlers, std::vector<Fall>& falls) {
  GameController* board = &With().board;
  auto fall = [&falls](ColorHandler* bead, int k) {
    if (bead->gameObject().activeSelf()) falls.push_back({bead, bead->DropColor(k)});
  };
  auto drop = [&dropableNumberHandlers, &fall](ColorHandler* bead, int k) {
    dropableNumberHandlers.push_back(bead);
    fall(bead, k);
  };
  for (const auto& [cell, k] : sameColoumnNumberHandlers) {
    const int r = static_cast<int>(cell.x);
    const int c = static_cast<int>(cell.y);
    const std::vector<ColorHandler*> above = board->GetDropableColoumnColorHandlers(r, c);
    bool refilled = false;
    if (r == 0 && above.empty()) {
      const bool atCell = std::any_of(
          backupNumberHandlers.begin(), backupNumberHandlers.end(), [r, c](const ColorHandler* b) {
            return b->chipColor().rowIndex == r && b->chipColor().coloumnIndex == c;
          });
      if (atCell) {
        std::vector<ColorHandler*> kept;
        for (ColorHandler* b : backupNumberHandlers) {
          if (b->chipColor().coloumnIndex == c) {
            drop(b, k);
          } else {
            kept.push_back(b);
          }
        }
        backupNumberHandlers = std::move(kept);
        refilled = true;
      }
    }
    for (ColorHandler* m : above) {
      dropableNumberHandlers.push_back(m);
      if (m->chipColor().rowIndex == 0 && !refilled) {
        // Fewer left than the column lost: the run takes those there are.
        const std::size_t take =
            std::min(static_cast<std::size_t>(std::max(k, 0)), backupNumberHandlers.size());
        for (std::size_t t = 0; t < take; ++t) drop(backupNumberHandlers[t], k);
        backupNumberHandlers.erase(
            backupNumberHandlers.begin(),
            backupNumberHandlers.begin() + static_cast<std::ptrdiff_t>(take));
        refilled = true;
      }
      fall(m, k);
    }
  }
}

platform::Sequence ExplosionController::DetoneColors(int depth) {
  GameController* board = &With().board;
  VFXController* vfx = &With().effects;
  // An exploded bead keeps the record of the cell it left; it stands in no line any more.
  std::vector<ColorHandler*> detonableNumberHandlers;
  if (currentColorHandler && currentColorHandler->gameObject().activeSelf()) {
    detonableNumberHandlers = board->GetDetonableColorHandlers(currentColorHandler);
  }
  hasGoalNumber_ = true;

  std::vector<ColorHandler*> backupNumberHandlers;
  std::vector<ColorHandler*> dropableNumberHandlers;
  std::vector<Fall> falls;
  if (detonableNumberHandlers.size() >= kMinGroup) {
    BurstLine(detonableNumberHandlers, backupNumberHandlers, depth);
    co_await platform::WaitSeconds{0.1f};

    const std::vector<std::pair<platform::Vector2, int>> sameColoumnNumberHandlers =
        ColumnsOfMatch(detonableNumberHandlers);
    DropAbove(sameColoumnNumberHandlers, backupNumberHandlers, dropableNumberHandlers, falls);

    if (!dropableNumberHandlers.empty()) {
      // Only beads still on the board fall. The run looks at its falls at its own turn in each
      // frame, and goes on a frame and 0.2 s after it first finds them over: awaiting the
      // handles would wake it inside the last fall's frame, a frame early or late by the
      // order the sequences run in, and move the cascade with it.
      // A fall cut short because its bead left the board (a group burst it) never counts as
      // landed, so that run waits on, as it always has.
      for (;;) {
        const bool landed = std::all_of(falls.begin(), falls.end(), [this](const Fall& fall) {
          return !IsRunning(fall.handle) && fall.bead->gameObject().activeSelf();
        });
        co_await platform::WaitFrame{};
        if (landed) break;
      }
      co_await platform::WaitSeconds{0.2f};
    }

    for (std::size_t i = 0; i < dropableNumberHandlers.size(); ++i) {
      currentColorHandler = dropableNumberHandlers[i];
      hasDropableNumber_ = true;
      const platform::SequenceHandle nested = StartSequence(DetoneColors(depth + 1));
      co_await platform::WaitSequence{nested};
    }
    // The cascade's words: two matches show the first picture.
    if (dropableNumberCount_ >= 2) vfx->ShowTextAnimation(dropableNumberCount_ + 3);
    isExplosionCompleted = true;
    FirstCheckGrid();
  }

  if (detonableNumberHandlers.size() >= kMinGroup || hasDropableNumber_ ||
      dropableNumberCount_ != 0) {
    co_return;
  }
  EndRunWithoutMatch();
}

void ExplosionController::EndRunWithoutMatch() {
  engine().log->Log("Explosion Check Completed 2 ");
  isExplosionCompleted = true;
  const GameController& board = With().board;
  if (board.PlayedLevel().hasRowUp) {
    if (!board.HasFirstRowAtTop()) {
      StartSequence(ScrollUpRow());
      return;
    }
    With().goals.MarkFirstRowAtTop();
  }
  SecondCheckGrid();
}

void ExplosionController::FirstCheckGrid() {
  With().input.ReleaseInputLock();
  currentColorHandler = nullptr;
  if (!hasGoalNumber_) With().goals.CheckLevelComplete();
}

void ExplosionController::SecondCheckGrid() {
  With().goals.CheckLevelComplete();
  With().input.ReleaseInputLock();
  currentColorHandler = nullptr;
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
