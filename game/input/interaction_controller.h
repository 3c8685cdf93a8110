#pragma once

#include <optional>

#include "game/input/coloumn_highlight.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

class CanvasController;
class LevelController;

namespace Pomelo {

class GameController;

/// Turns a touch on the board, or a key, into a column tap, and zeroes the stored column
/// counters as the scene starts. Keys 1 to 9 tap columns 1 to 9
/// from the left; Left and Right move a lit column, and Space or Down taps it.
/// A mouse pointer resting over a column lights it too.
class InteractionController : public platform::Component {
 public:
  /// Who a tap reaches: the board that drops the bead, the game state that stops taps at the
  /// finish, the HUD that knows the level and counts the turns. All live as long as the scene.
  struct Collaborators {
    GameController& board;
    LevelController& state;
    CanvasController& hud;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  /// The input lock: a tapped bead's turn runs, and no press drops another bead.
  bool IsInputLocked() const { return isClicked_; }
  /// The column of the last tap that dropped a bead (0 before any).
  int tappedColoumn() const { return currentColoumnIndex_; }

  /// The tapped bead's turn is over: the next press may drop a bead.
  void ReleaseInputLock() { isClicked_ = false; }

  /// The first touch's screen point as a world point (x, y) through the main camera.
  platform::Vector2 GetCamPoint() const;

  /// The column the keys tap with Space or Down, if one was chosen yet.
  std::optional<int> keyColoumn() const { return keyColoumn_; }
  /// The column lit under the pointer or by the keys, if any.
  std::optional<int> litColoumn() const { return highlight_.shown(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  const Collaborators& With() const;
  void Press();
  /// A tap on a column, by touch or key: the tutorial columns, the full-column test, the input
  /// lock, the drop.
  void TapColoumn(int coloumn);
  void Keys();
  /// The column of the tile, bead or arrow at a world point, if any.
  std::optional<int> ColoumnAt(platform::Vector2 world) const;
  void Light();
  /// On the first level, only the tutorial column passes until its tap is made.
  bool PassesTutorialLock(int coloumn);

  ColoumnHighlight highlight_;
  std::optional<int> keyColoumn_;
  bool keysLead_ = false;  // the keys moved the light last, not the pointer
  std::optional<platform::Vector2> lastHover_;
  std::optional<int> hoverColoumn_;  // the column under the pointer, where it last moved
  std::optional<Collaborators> with_;
  bool isClicked_ = false;
  int currentColoumnIndex_ = 0;
};

}  // namespace Pomelo
