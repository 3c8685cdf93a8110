#pragma once

#include <optional>

#include "platform/scene/component.h"

class EventManager;

namespace Pomelo {

class GameController;
class ThemeContainer;
class UIController;

/// Puts the colours' symbols on every bead picture (the board's beads, the preview, the goal
/// counters) while the player's colour-blind choice is on, or for the whole run when `forced`.
/// The choice is read as the component wakes, before the board is built, and again whenever
/// the settings card stores new choices, so the pictures change at once.
class BeadSymbols : public platform::Component {
 public:
  /// On for this run whatever is stored (the command line's --colour-blind).
  bool forced = false;

  /// Who the symbols reach: the hub that tells of new choices, the theme that keeps the choice,
  /// and the pictures' owners, the board and the goal and preview panel. All live as long as
  /// the scene.
  struct Collaborators {
    EventManager& hub;
    ThemeContainer& theme;
    GameController& board;
    UIController& goals;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  /// Reads the stored choice and repaints every bead picture that shows.
  void Refresh();

 protected:
  void Awake() override;

 private:
  const Collaborators& With() const;

  std::optional<Collaborators> with_;
};

}  // namespace Pomelo
