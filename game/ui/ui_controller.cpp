#include "game/ui/ui_controller.h"

#include <algorithm>

#include "game/base/board_port.h"
#include "game/base/collaborator.h"
#include "game/base/theme_container.h"
#include "game/ui/preview_colors.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"

namespace Pomelo {

namespace {

// The local scale of the preview image in slot 1.
constexpr platform::Vector3 kSecondSlotScale{1.35f, 1.35f, 1.35f};

}  // namespace

void UIController::Awake() { blockImageHandlers = {}; }

const UIController::Collaborators& UIController::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "The goals and the preview read the board, the theme, the game state and "
                      "the hub: the scene's builder hands them to UIController::Connect.");
}

void UIController::Start() {
  // The board controller may not have picked its level yet; it says which it will.
  if (!goalImage) return;
  for (const Goal& goal : Board().PlayedLevel().goals) {
    platform::GameObject* counter = scene().Instantiate(goalImage, goalGrid);
    GoalImageHandler* handler = counter ? counter->GetComponent<GoalImageHandler>() : nullptr;
    if (!handler) continue;
    goalImageHandlers.push_back(handler);
    handler->SetGoalText(goal.colorType, 0, goal.count);
    if (handler->goalImage)
      handler->goalImage->sprite = With().theme.BeadSprite(ToInt(goal.colorType));
  }
}

void UIController::Update() {
  // The hidden values are all 0: announce the win once the last trail has landed.
  if (isInvisibleLevelCompleted && !isLevelCompleted) CheckLevelComplete();
}

void UIController::UpdateInvisibleGoalHandlers(ColorType colorType) {
  for (GoalImageHandler* goal : goalImageHandlers) {
    if (goal->colorType != colorType || goal->InvisibleCurrentValue() == 0) continue;
    goal->SetInvisibleCurrentValue(goal->InvisibleCurrentValue() - 1);
  }
  CheckInvisibleLevelComplete();
}

void UIController::CheckInvisibleLevelComplete() {
  if (isInvisibleLevelCompleted || goalImageHandlers.empty()) return;
  const bool allMet =
      std::all_of(goalImageHandlers.begin(), goalImageHandlers.end(),
                  [](const GoalImageHandler* g) { return g->isInvisibleCompleted; });
  if (!allMet) return;
  isInvisibleLevelCompleted = true;
  // Taps stop now; the finish event waits for the trails still in flight.
  With().state.SetCurrentGameState(GameStates::Finish);
}

void UIController::UpdateGoalHandlers(ColorType colorType) {
  for (GoalImageHandler* goal : goalImageHandlers) {
    if (goal->colorType == colorType) goal->SetCurrentValue(goal->CurrentValue() - 1);
  }
}

bool UIController::HasGoalNumber(ColorType colorType) const {
  return std::any_of(goalImageHandlers.begin(), goalImageHandlers.end(),
                     [colorType](const GoalImageHandler* g) {
                       return g->colorType == colorType && !g->isCompleted;
                     });
}

platform::Vector3 UIController::GetGoalUIPosition(ColorType colorType) const {
  platform::Vector3 position{};
  platform::Camera* camera = platform::Camera::main(scene());
  for (const GoalImageHandler* goal : goalImageHandlers) {
    if (goal->colorType != colorType) continue;
    // A counter lives on the canvas, which has no place in the world: where
    // it shows on screen, seen through the main camera, is where trails fly.
    const auto* rect = goal->GetComponent<platform::RectTransform>();
    if (rect && camera) {
      position = camera->ScreenToWorldPoint(rect->screenRect().center());
    } else if (camera) {
      position =
          camera->ScreenToWorldPoint(camera->WorldToScreenPoint(goal->transform().position()));
    } else {
      position = goal->transform().position();
    }
  }
  return position;
}

void UIController::CheckLevelComplete() {
  if (isLevelCompleted) return;
  const bool allVisiblyMet = !goalImageHandlers.empty() &&
                             std::all_of(goalImageHandlers.begin(), goalImageHandlers.end(),
                                         [](const GoalImageHandler* g) { return g->isCompleted; });
  if (allVisiblyMet) {
    if (!isInvisibleLevelCompleted) return;
    isLevelCompleted = true;
    With().hub.FinishLevel(true);
    return;
  }
  // Every bead needed has exploded: the win waits for its trails, never a loss.
  if (isInvisibleLevelCompleted) return;
  if (IsLevelLost()) {
    isLevelCompleted = true;
    With().hub.FinishLevel(false);
  }
}

bool UIController::IsLevelLost() const {
  const BoardPort& board = Board();
  if (board.IsGridFull()) return true;
  return board.PlayedLevel().hasRowUp && isFirstRowAtTop;
}

void UIController::CreateBlockImageObject() {
  if (!blockImage) return;
  platform::GameObject* first = scene().Instantiate(blockImage, blockPanel);
  blockImageHandlers[0] = first ? first->GetComponent<BlockImageHandler>() : nullptr;
  firstBlockImageHandler = blockImageHandlers[0];
  platform::GameObject* second = scene().Instantiate(blockImage, blockPanel01);
  if (second) second->transform().SetLocalScale(kSecondSlotScale);
  blockImageHandlers[1] = second ? second->GetComponent<BlockImageHandler>() : nullptr;
  for (std::size_t slot = 0; slot < blockImageHandlers.size(); ++slot) {
    BlockImageHandler* image = blockImageHandlers[slot];
    if (!image) continue;
    const platform::Transform& t = image->transform();
    previewSlots_[slot] = {t.localScale(), t.localPosition(), image->gameObject().parent()};
    image->SetLocalPosition(t.localPosition());
  }

  BoardPort& board = Board();
  std::array<int, 2> colors{};
  colors[0] = board.GetBlockColorValue();
  int drawsInARow = 0;
  do {
    colors[1] = DrawSecondPreviewColor(colors[0], drawsInARow);
  } while (colors[1] == colors[0]);
  board.SetBlockColorValue(colors);
}

int UIController::DrawSecondPreviewColor(int entry0, int& drawsInARow) {
  BoardPort& board = Board();
  const int drawn = board.GetBlockColorValue();
  if (drawn != entry0) {
    drawsInARow = 0;
    return drawn;
  }
  // A level whose chances (or board) keep dealing the first colour would
  // otherwise redraw forever: at creation that hangs the frame, in the drop
  // it holds the input lock.
  if (++drawsInARow < kMaxEqualPreviewDraws) return drawn;
  drawsInARow = 0;
  return ToInt(PreviewFallbackColor(board.PlayedLevel(), static_cast<ColorType>(entry0)));
}

void UIController::ExchangeBlockImages() {
  BlockImageHandler* next = blockImageHandlers[0];
  BlockImageHandler* afterNext = blockImageHandlers[1];
  if (!next || !afterNext) return;
  // Each image goes to the other slot's own placement, not to where the other
  // image stands now: a quick second tap can cut a slide off midway, and
  // aiming at that point would leave the slots drifting for the rest of the level.
  const PreviewSlot& nextSlot = previewSlots_[0];
  const PreviewSlot& afterNextSlot = previewSlots_[1];

  // The stops free the handles that a finished animation keeps, so that each
  // image may run both kinds again as it alternates between the two roles.
  next->StopFirstBlockAnimation();
  next->StartFirstBlockAnimation(afterNextSlot.scale, afterNextSlot.position, afterNextSlot.parent);
  next->StopSecondBlockAnimation();
  // An image still reappearing from the turn before would be pulled back
  // into slot 1 once it had shrunk: it goes to slot 0 now.
  afterNext->StopFirstBlockAnimation();
  afterNext->StartSecondBlockAnimation(nextSlot.scale, nextSlot.position, nextSlot.parent);

  blockImageHandlers[0] = afterNext;
  blockImageHandlers[1] = firstBlockImageHandler;
  firstBlockImageHandler = blockImageHandlers[0];
}

platform::Sequence UIController::DealNextColors() {
  ExchangeBlockImages();
  BoardPort* board = &Board();
  // Each draw of the second colour is bounded: a level whose chances keep
  // drawing the first colour still shows two different ones.
  int drawsInARow = 0;
  std::array<int, 2> blockColors{};
  blockColors[0] = board->BlockColorValue()[1];
  blockColors[1] = DrawSecondPreviewColor(blockColors[0], drawsInARow);
  while (blockColors[0] == blockColors[1]) {
    blockColors[1] = DrawSecondPreviewColor(blockColors[0], drawsInARow);
    co_await platform::WaitFrame{};
  }
  board->SetBlockColorValue(blockColors);
}

}  // namespace Pomelo
