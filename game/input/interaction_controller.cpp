/*
 * Each frame, Update reads the keys, then moves the column light, then looks for a new touch. Keys
 * and touches end in the same TapColoumn, which tests the tutorial lock and the column's top row
 * before it drops a bead. An accepted tap sets isClicked_, and from then on neither path drops
 * another until ReleaseInputLock is called. The light follows whichever of pointer and keys acted
 * last, as keysLead_ records. Connect must come before the first Update.
 */
#include "game/input/interaction_controller.h"

#include <algorithm>

#include "game/base/arrow_handler.h"
#include "game/base/board_rules.h"
#include "game/base/collaborator.h"
#include "game/base/coloumn_counters.h"
#include "game/base/tutorial_script.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/board/game_controller.h"
#include "platform/app/trace.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/scene.h"
#include "platform/storage/settings.h"
#include "platform/ui/ui_events.h"
#include "shell/canvas_controller.h"
#include "shell/level_controller.h"

namespace Pomelo {

void InteractionController::Awake() {
  ColoumnCounters::ResetColoumnPlayerPrefs(*engine().settings);
}

const InteractionController::Collaborators& InteractionController::With() const {
  return Collaborator(with_ ? &*with_ : nullptr,
                      "A tap reaches the board, the game state and the HUD: the scene's builder "
                      "hands them to InteractionController::Connect.");
}

// With no touch or no main camera this gives (0, 0), which is also a real point of the world, so
// the caller has to know that a touch exists; Update checks touchCount first.
platform::Vector2 InteractionController::GetCamPoint() const {
  const platform::Input& input = *engine().input;
  const platform::Camera* camera = platform::Camera::main(scene());
  if (input.touchCount() == 0 || !camera) return {};
  return camera->ScreenToWorldPoint(input.GetTouch(0).position).xy();
}

void InteractionController::Update() {
  if (With().state.currentGameState() == GameStates::Finish) {
    highlight_.Show(std::nullopt, &With().board);
    return;
  }
  // Before Light, so a column the keys choose is lit in this same frame. An accepted key tap also
  // sets isClicked_ here, and a touch that begins in this frame then drops nothing.
  Keys();
  Light();
  const platform::Input& input = *engine().input;
  if (input.touchCount() == 0) return;
  const platform::TouchPhase phase = input.GetTouch(0).phase;
  // A press that a HUD button or the finish screen caught is not a board tap.
  if (phase == platform::TouchPhase::Began && !isClicked_ &&
      !scene().System<platform::UIEvents>().pressCapturedThisFrame()) {
    Press();
  }
}

// A stored 0 means that tutorial step is still open. The first open step decides alone: the wrong
// column returns false and leaves the step open, the right one stores 1 and ends the hints. Once
// both keys are set, any column passes.
bool InteractionController::PassesTutorialLock(int coloumn) {
  if (With().hud.CurrentLevel() != 0) return true;
  platform::Settings& settings = *engine().settings;
  GameController* board = &With().board;
  auto pass = [&](std::string_view key, int wanted, const std::vector<ColorHandler*>* pulsing) {
    if (coloumn != wanted) return false;
    settings.SetInt(std::string(key), 1);
    if (pulsing) {
      for (ColorHandler* bead : *pulsing) bead->StopScaleAnimation();
    }
    board->StopScaleHandIcon();
    return true;
  };
  if (settings.GetInt(std::string(kFirstTutorialKey)) == 0) {
    return pass(kFirstTutorialKey, tutorial_script::kFirst.coloumn,
                &board->firstTutorialColorHandlers());
  }
  if (settings.GetInt(std::string(kSecondTutorialKey)) == 0) {
    return pass(kSecondTutorialKey, tutorial_script::kSecond.coloumn,
                &board->secondTutorialColorHandlers());
  }
  return true;
}

std::optional<int> InteractionController::ColoumnAt(platform::Vector2 world) const {
  platform::BoxCollider2D* hit = scene().System<platform::PhysicsWorld>().OverlapPoint(world);
  if (!hit) return std::nullopt;
  if (const BaseHandler* tile = hit->GetComponent<BaseHandler>()) {
    return tile->baseColor.coloumnIndex;
  }
  if (const ColorHandler* bead = hit->GetComponent<ColorHandler>()) {
    return bead->chipColor().coloumnIndex;
  }
  if (const ArrowHandler* arrow = hit->GetComponent<ArrowHandler>()) {
    return arrow->arrowColor.coloumnIndex;
  }
  return std::nullopt;
}

void InteractionController::Press() {
  const platform::Vector2 p = GetCamPoint();
  if (!scene().System<platform::PhysicsWorld>().OverlapPoint(p)) {
    isClicked_ = false;
    return;
  }
  if (const std::optional<int> coloumn = ColoumnAt(p)) TapColoumn(*coloumn);
}

void InteractionController::Keys() {
  const platform::Input& input = *engine().input;
  const int coloumns = With().board.PlayedLevel().coloumn;
  // With no columns the clamp below would get an upper bound of -1, under its lower one.
  if (coloumns <= 0) return;
  std::optional<int> tap;
  for (int i = 0; i < 9 && i < coloumns; ++i) {
    // The digit keys must have consecutive codes from Digit1 on. If two digits go down in one
    // frame, the higher wins.
    const auto digit = static_cast<platform::Key>(static_cast<int>(platform::Key::Digit1) + i);
    if (input.GetKeyDown(digit)) tap = i;
  }
  const int step = (input.GetKeyDown(platform::Key::Right) ? 1 : 0) -
                   (input.GetKeyDown(platform::Key::Left) ? 1 : 0);
  const bool drop = input.GetKeyDown(platform::Key::Space) || input.GetKeyDown(platform::Key::Down);
  if (!tap && step == 0 && !drop) return;
  // The keys start where the pointer lights, else in the middle.
  // The keys' light starts where the pointer's was, else where the keys left
  // it, else in the middle; the first Left or Right only shows it.
  const bool shown = keysLead_ && keyColoumn_;
  int at = keyColoumn_.value_or(coloumns / 2);
  if (!keysLead_ && highlight_.shown()) at = *highlight_.shown();
  keysLead_ = true;
  // With six columns and nothing lit or chosen yet, the first Left lights index 3 and the next
  // moves to 2; at index 0 Left stays there. A digit overrides the step.
  keyColoumn_ = std::clamp(tap.value_or(shown ? at + step : at), 0, coloumns - 1);
  // While a bead's turn runs the keys still move the light, but drop nothing.
  if ((tap || drop) && !isClicked_) TapColoumn(*keyColoumn_);
}

void InteractionController::Light() {
  const platform::Input& input = *engine().input;
  const std::optional<platform::Vector2> hover = input.hoverPosition();
  // Looked up only when the pointer moves: the tiles and arrows stay put, and
  // a bead that moves under it stays in its column.
  if (hover != lastHover_) {
    lastHover_ = hover;
    hoverColoumn_.reset();
    const platform::Camera* camera = platform::Camera::main(scene());
    if (hover) {
      // Only a pointer that moved takes the light back from the keys; one at rest leaves them the
      // lead.
      keysLead_ = false;
      if (camera && !scene().System<platform::UIEvents>().IsPointerOverUI(*hover)) {
        hoverColoumn_ = ColoumnAt(camera->ScreenToWorldPoint(*hover).xy());
      }
    }
  }
  highlight_.Show(keysLead_ ? keyColoumn_ : hoverColoumn_, &With().board);
}

void InteractionController::TapColoumn(int coloumn) {
  auto trace = [&](bool accepted) {
    engine().trace->Emit("tap", [&](auto& j) {
      j["column"] = coloumn;
      j["accepted"] = accepted;
    });
  };
  // A refused tap is traced, but leaves the turn count and the current column as they were.
  if (!PassesTutorialLock(coloumn) || With().board.Model().HasBeadInTopRow(coloumn)) {
    isClicked_ = false;
    trace(false);
    return;
  }
  GameController* board = &With().board;
  // Set before CreateNewColor, so a release made during that call would hold.
  isClicked_ = true;
  currentColoumnIndex_ = coloumn;
  trace(true);
  With().hud.CountTurn();
  const platform::Vector3 start = board->GetReachableStartPosition(coloumn);
  const GameController::LandingMap map = board->GetReachableEndPoint(coloumn);
  board->CreateNewColor(start, map);
}

}  // namespace Pomelo
