#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/hints/hint_book.h"
#include "platform/scene/component.h"

class CanvasController;
class LevelController;

namespace platform {
class GameObject;
class UIText;
}  // namespace platform

namespace Pomelo {

class ExplosionController;
class GameController;
class InteractionController;

/// The first time a player meets a rule that the board does not explain (a rainbow goal, a
/// group waiting for its colour, a rising row, the red line), one line says it in words, once
/// per player: each hint is stored as shown the moment it shows. It stays until the player taps
/// it (that tap reaches nothing else) or the level ends; the board plays on under it. Two met at
/// once come one after the other, a moment apart. None shows, and none is counted as met, during
/// the first level's tutorial. It only watches the game: no rule, draw or wait of play depends on
/// it.
class FirstHints : public platform::Component {
 public:
  /// What it watches; all live as long as the scene.
  struct Collaborators {
    GameController& board;
    InteractionController& input;
    ExplosionController& explosion;
    CanvasController& hud;
    LevelController& state;
  };
  /// Where the hint shows: the banner, shown and hidden whole, and its line.
  struct Banner {
    platform::GameObject& root;
    platform::UIText& line;
  };
  /// The scene's builder hands both in, before the first frame.
  void Connect(const Collaborators& with, const Banner& banner) {
    with_.emplace(with);
    banner_.emplace(banner);
  }

  /// Seconds between a hint tapped away and the next one waiting.
  static constexpr double kGapSeconds = 0.6;

  /// The hint up now, if any.
  std::optional<Hint> shown() const { return shown_; }
  /// The player tapped the hint away: it goes, and the next one met, if any, shows.
  void Dismiss();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const Collaborators& With() const;
  bool TutorialRunning() const;
  /// Marks the hints whose rule is on the board now as met.
  void Watch();
  bool Met(Hint hint);
  bool BoardAtRest() const;
  void Show(Hint hint);
  void Hide();

  std::optional<Collaborators> with_;
  std::optional<Banner> banner_;
  std::array<bool, kHints.size()> done_{};  // shown to this player (stored), or met and waiting
  std::vector<Hint> waiting_;
  std::optional<Hint> shown_;
  double quietUntil_ = 0;
  bool boardChanged_ = true;  // a turn or a rise since the board was last looked at
};

}  // namespace Pomelo
