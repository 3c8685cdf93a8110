#pragma once

namespace Pomelo {

class ColorHandler;

/// What a bead's drop and its neighbour probe ask of the turn above them: the
/// explosion check (ExplosionController) is the one implementation, so the beads
/// need not know the class above them. The board hands it to every bead it makes.
class BeadTurn {
 public:
  /// Hands a touched bead of the probing bead's colour to the turn's group:
  /// with the probe, a depth-first flood fill.
  virtual void AddExplosionColorHandler(ColorHandler* colorHandler) = 0;
  /// True while a check is bursting a group; a bead must not probe then.
  virtual bool IsExploding() const = 0;
  /// Empties what a check that ended early left behind, before a new fill.
  virtual void ForgetUnfinishedGroups() = 0;
  /// Seconds the input lock stays on after the fill: the first exploding group's burst.
  virtual float FirstGroupWait() const = 0;
  /// Starts the check on the landed bead, which owns it.
  virtual void StartExplosionCheck(ColorHandler& landed) = 0;
  /// The turn is over: the next tap is accepted.
  virtual void EndTurn() = 0;

 protected:
  BeadTurn() = default;
  ~BeadTurn() = default;
  BeadTurn(const BeadTurn&) = default;
  BeadTurn& operator=(const BeadTurn&) = default;
};

}  // namespace Pomelo
