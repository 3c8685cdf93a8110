#include "shell/confirmation.h"

#include <utility>

void Confirmation::Awake() {
  // Its buttons answer over a paused game; the builder leaves the card hidden.
  runsWhilePaused = true;
}

void Confirmation::Show(bool on) {
  open_ = on;
  if (card) card->SetActive(on);
}

void Confirmation::Ask(std::string question, std::string detail, std::string go,
                       std::function<void()> onGo) {
  question_ = std::move(question);
  onGo_ = std::move(onGo);
  if (questionText) questionText->text = question_;
  if (detailText) detailText->text = std::move(detail);
  if (goText) goText->text = std::move(go);
  Show(true);
}

void Confirmation::Stay() {
  if (!open_) return;
  Show(false);
  question_.clear();
  onGo_ = {};
}

void Confirmation::Go() {
  if (!open_) return;
  // Taken out first: the step may load another scene, or ask again.
  std::function<void()> go = std::exchange(onGo_, {});
  Show(false);
  question_.clear();
  if (go) go();
}
