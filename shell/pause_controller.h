#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

class CanvasController;
class EventManager;

/// The level's pause and its start card. Escape, or the app losing the player
/// (the window losing the focus or minimised), stops the level where it
/// stands under the pause card: the scene's pause, so no physics step, no
/// sequence and no second of the play clock goes on, and the frame's
/// progress is checkpointed. Resume (or Escape again) goes on exactly from
/// there. Before every level but the first the start card holds the level the
/// same way for a moment, so no tap reaches a board the player has not seen.
/// Over the how-to-play, which holds the game itself, Escape closes it.
class PauseController : public platform::Component {
 public:
  /// Reads the HUD `hud` and presses through `hub`; both outlive it (they live as long as the
  /// scene).
  PauseController(CanvasController& hud, EventManager& hub) : hud_(hud), hub_(hub) {}

  /// What the pause shows; hidden while the game plays. May be left unset.
  platform::GameObject* pauseCard = nullptr;
  /// The level's name and goals, shown before play; may be left unset.
  platform::GameObject* startCard = nullptr;
  /// The start card shows before every level but the first (and not under an
  /// overlay raised at the start); off, no level has one.
  bool hasStartCard = false;
  float startCardSeconds = 1.2f;
  /// Writes the played level's name and goals on the start card as it shows.
  std::function<void()> fillStartCard;
  /// Closes a card opened over the pause card (the settings) on Escape, and
  /// says whether there was one; unset, Escape always resumes.
  std::function<bool()> closeCardOver;

  /// Shows the pause card and stops the level; nothing once the level is
  /// finished, while the how-to-play is up (it has its own pause) or when paused.
  void Pause();
  /// Hides the pause card and goes on where the level stood.
  void Resume();
  /// The pause card's buttons.
  void RestartLevel();
  /// Hands the pause over to the how-to-play, which goes on with the level when it closes.
  void ShowHowToPlay();
  /// Ends the run at the end of this frame; nothing is asked and the board is not kept.
  void Quit();
  /// Takes the start card away and lets the level play (unless paused).
  void EndStartCard();

  bool isPaused() const { return paused_; }
  bool isStartCardUp() const { return startCardUp_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  CanvasController& hud_;
  EventManager& hub_;
  /// The scene stands while the pause card or the start card is up.
  void Hold();

  bool paused_ = false;
  bool startCardUp_ = false;
  float startCardShown_ = 0;  // seconds the start card has been up, the pause not counted
};
