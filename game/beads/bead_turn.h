#pragma once

#include "platform/sequence/sequence.h"

namespace Pomelo {

class ColorHandler;

/// What a bead asks of the turn above it: the explosion check (ExplosionController) is the one
/// implementation, so the beads need not know the class above them. The board hands it to
/// every bead it makes.
class BeadTurn {
 public:
  /// Hands a touched bead of the probing bead's colour to the turn's group:
  /// with the probe, a depth-first flood fill.
  virtual void AddExplosionColorHandler(ColorHandler* colorHandler) = 0;
  /// The turn of a tapped bead, drop to the release of the input lock, as a sequence for the
  /// bead to run.
  virtual platform::Sequence PlayTurn(ColorHandler* bead) = 0;

 protected:
  BeadTurn() = default;
  ~BeadTurn() = default;
  BeadTurn(const BeadTurn&) = default;
  BeadTurn& operator=(const BeadTurn&) = default;
};

}  // namespace Pomelo
