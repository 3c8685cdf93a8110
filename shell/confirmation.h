#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_text.h"

/// A question asked once before a step that cannot be undone ("Leave this level?", "Quit
/// Pomelo?"): a card with the question, a line saying what follows, a button that stays where
/// the player is and one that goes on. Staying is the default: Enter presses it (its button
/// takes Enter), and whoever owns Escape on that screen asks `Stay` of an open question first.
/// Either answer closes the card. It works over a paused scene.
class Confirmation : public platform::Component {
 public:
  /// What the card shows; built hidden, may be left unset in a test.
  platform::GameObject* card = nullptr;
  platform::UIText* questionText = nullptr;
  platform::UIText* detailText = nullptr;
  platform::UIText* goText = nullptr;

  /// Opens the card with `question`, `detail` under it and `go` on the button that runs `onGo`;
  /// a question already open is replaced.
  void Ask(std::string question, std::string detail, std::string go, std::function<void()> onGo);
  /// Closes the card; nothing else happens.
  void Stay();
  /// Closes the card and runs the step asked about.
  void Go();
  bool isOpen() const { return open_; }
  /// The question open, or empty.
  const std::string& question() const { return question_; }

 protected:
  void Awake() override;

 private:
  void Show(bool on);

  bool open_ = false;
  std::string question_;
  std::function<void()> onGo_;
};
