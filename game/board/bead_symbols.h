#pragma once

#include "platform/scene/component.h"

namespace Pomelo {

/// Puts the colours' symbols on every bead picture (the board's beads, the preview, the goal
/// counters) while the player's colour-blind choice is on, or for the whole run when `forced`.
/// The choice is read as the component wakes, before the board is built, and again whenever
/// the settings card stores new choices, so the pictures change at once.
class BeadSymbols : public platform::Component {
 public:
  /// On for this run whatever is stored (the command line's --colour-blind).
  bool forced = false;

  /// Reads the stored choice and repaints every bead picture that shows.
  void Refresh();

 protected:
  void Awake() override;
};

}  // namespace Pomelo
