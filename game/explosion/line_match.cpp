// The line-match path, the second way beads burst: a straight line through one bead, the fall
// of the beads above into its gaps, and the cascade of the beads that fell. Only a development
// run reaches it; the game's own turns never do.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/base/board_rules.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "game/effects/vfx_controller.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/app/trace.h"
#include "platform/core/debug_log.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"

namespace Pomelo {

void ExplosionController::StartDetoneColors(ColorHandler* colorHandler) {
  currentColorHandler_ = colorHandler;
  dropableNumberCount_ = 0;
  isExplosionCompleted_ = false;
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
  if (currentColorHandler_ && currentColorHandler_->gameObject().activeSelf()) {
    detonableNumberHandlers = board->GetDetonableColorHandlers(currentColorHandler_);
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
      currentColorHandler_ = dropableNumberHandlers[i];
      hasDropableNumber_ = true;
      const platform::SequenceHandle nested = StartSequence(DetoneColors(depth + 1));
      co_await platform::WaitSequence{nested};
    }
    // The cascade's words: two matches show the first picture.
    if (dropableNumberCount_ >= 2) vfx->ShowTextAnimation(dropableNumberCount_ + 3);
    isExplosionCompleted_ = true;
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
  isExplosionCompleted_ = true;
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
  currentColorHandler_ = nullptr;
  if (!hasGoalNumber_) With().goals.CheckLevelComplete();
}

void ExplosionController::SecondCheckGrid() {
  With().goals.CheckLevelComplete();
  With().input.ReleaseInputLock();
  currentColorHandler_ = nullptr;
}

}  // namespace Pomelo
