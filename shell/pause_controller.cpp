#include "shell/pause_controller.h"

#include "platform/app/application.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/scene.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"

namespace {
void Show(platform::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void PauseController::Awake() {
  // Its own keys, cards and clock go on while the scene it pauses stands.
  runsWhilePaused = true;
  Show(pauseCard, false);
  Show(startCard, false);
  // Held from creation, before the HUD's clock and the board take their first
  // step: the level begins in the frame the card goes.
  if (hasStartCard && hud_.CurrentLevel() > 0 && !hud_.overlayAtStart()) {
    startCardUp_ = true;
    Hold();
  }
}

void PauseController::Start() {
  // The board is made by now (it starts before this): the card can name its goals.
  if (!startCardUp_) return;
  if (fillStartCard) fillStartCard();
  Show(startCard, true);
}

void PauseController::Update() {
  const platform::Input& input = *engine().input;
  if (input.GetKeyDown(platform::Key::Escape) && hud_.isHowToPlayUp()) {
    // The how-to-play holds the game itself: Escape closes it, as its tap does.
    hub_.StartLevel();
  } else if (input.GetKeyDown(platform::Key::Escape)) {
    if (!paused_) {
      Pause();
    } else if (!(closeCardOver && closeCardOver())) {
      Resume();
    }
  } else if (input.focusLost()) {
    Pause();
  }
  if (startCardUp_ && !paused_) {
    startCardShown_ += engine().time->deltaTime;
    if (startCardShown_ >= startCardSeconds) EndStartCard();
  }
}

void PauseController::Pause() {
  if (paused_ || hud_.isFinished() || hud_.isHowToPlayUp()) return;
  paused_ = true;
  Show(pauseCard, true);
  Hold();
}

void PauseController::Resume() {
  if (!paused_) return;
  paused_ = false;
  Show(pauseCard, false);
  Hold();
}

void PauseController::RestartLevel() {
  // The scene is loaded afresh in the next frame; until then it stands.
  hub_.ClickRestartButton();
}

void PauseController::ShowHowToPlay() {
  CanvasController* hud = &hud_;
  if (!paused_) return;
  paused_ = false;
  Show(pauseCard, false);
  // The how-to-play pauses in its turn and lets the level go on when it closes,
  // so the start card must not be left to hold the level under it.
  startCardUp_ = false;
  Show(startCard, false);
  hud->ShowHowToPlay();
  // It may refuse (a tutorial overlay is up): then the level goes on.
  if (!hud->isHowToPlayUp()) Hold();
}

void PauseController::Quit() { engine().application->quitRequested = true; }

void PauseController::EndStartCard() {
  if (!startCardUp_) return;
  startCardUp_ = false;
  Show(startCard, false);
  Hold();
}

void PauseController::Hold() { scene().SetPaused(paused_ || startCardUp_); }
