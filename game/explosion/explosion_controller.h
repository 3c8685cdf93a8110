#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "game/beads/bead_turn.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

class CanvasController;
class EventManager;

namespace Pomelo {

class ColorHandler;
class GameController;
class InteractionController;
class UIController;
class VFXController;

/// The turn after a landing: gathers the landed bead's connected beads of its
/// colour into groups, explodes every group of three or more bead by bead,
/// credits the goals, and after a turn without an explosion decides a loss
/// and starts the row rise.
class ExplosionController : public platform::Component, public BeadTurn {
 public:
  /// A group of this many beads or more explodes.
  static constexpr std::size_t kMinGroup = 3;
  /// Seconds between two beads of a bursting group.
  static constexpr float kBeadStepSeconds = 0.07f;

  /// Who the check reaches: the board it bursts and asks about its columns, the input whose
  /// lock it releases, the goals it credits, the effects it shows, the HUD told why a level is
  /// lost, and the hub that hears the loss. All live as long as the scene.
  struct Collaborators {
    GameController& board;
    InteractionController& input;
    UIController& goals;
    VFXController& effects;
    CanvasController& hud;
    EventManager& hub;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  ColorHandler* currentColorHandler = nullptr;
  bool isExplosionCompleted = false;
  bool hasExplosion = false;
  std::vector<std::vector<ColorHandler*>> explosionColorHandlers;

  /// Adds a bead to the turn's group (once) and probes its neighbours in turn:
  /// with the neighbour probe, a depth-first flood fill.
  void AddExplosionColorHandler(ColorHandler* colorHandler) override;
  /// The check sequence: explodes the groups, or ends a lost level and starts
  /// the row rise. The caller starts it, on the landed bead.
  platform::Sequence CheckExplosion();
  /// Starts the check on the landed bead (which owns it) and keeps its handle,
  /// so a later landing can tell whether it is still exploding.
  void StartExplosionCheck(ColorHandler& landed) override;
  /// True while a started check is exploding a group: a new bead must not
  /// probe its neighbours then, or it joins a group that is going away.
  bool IsExploding() const override;
  /// Empties groups that a check left behind when it ended early (its bead was
  /// taken away). A turn's fill must start from empty groups: a non-empty
  /// group of another colour makes every visit append a group, and the fill
  /// never ends.
  void ForgetUnfinishedGroups() override;
  /// The first group of kMinGroup or more beads, times kBeadStepSeconds; 0 when none.
  float FirstGroupWait() const override;
  /// Clears `currentColorHandler`, traces the settled board and releases the input lock.
  void EndTurn() override;
  /// The row-rise sequence; it clears `scrollUpRow` when it ends.
  platform::Sequence ScrollUpRow();
  /// True while a row rise runs.
  bool IsRowRising() const;
  /// The line-match path: explodes the bead's straight line of three or more
  /// (a yellow line takes its whole rows and columns), lets the beads above
  /// fall into the gaps, then resolves every moved bead the same way, a
  /// cascade. A top-level run without a match ends the turn: the row rise
  /// on a rising level with room at the top, else the level's outcome check.
  void StartDetoneColors(ColorHandler* colorHandler);
  /// Writes the board to the trace once the beads have come to rest after a
  /// turn (or after 3 s); nothing when no trace is written.
  void TraceBoardWhenSettled();

 private:
  const Collaborators& With() const;
  void ExplodeBead(ColorHandler& bead);
  /// On the first level, before its second tutorial tap: the hand and the pulse show it.
  void ShowSecondTutorial();
  /// A check that burst nothing: the loss checks, then the row rise unless a column is full.
  void EndTurnWithoutBurst();
  /// Starts (or stops) the red-line warning on the top row's tiles; traced when it changes.
  void ShowTopRowWarning(bool on);
  platform::Sequence ITraceBoardWhenSettled();
  void BurstLine(std::vector<ColorHandler*>& detonableNumberHandlers,
                 std::vector<ColorHandler*>& backupNumberHandlers, int depth);
  // A bead the line-match path set falling, and its fall.
  struct Fall {
    ColorHandler* bead;
    platform::SequenceHandle handle;
  };
  std::vector<std::pair<platform::Vector2, int>> ColumnsOfMatch(
      std::vector<ColorHandler*>& detonableNumberHandlers);
  void DropAbove(const std::vector<std::pair<platform::Vector2, int>>& sameColoumnNumberHandlers,
                 std::vector<ColorHandler*>& backupNumberHandlers,
                 std::vector<ColorHandler*>& dropableNumberHandlers, std::vector<Fall>& falls);
  /// One run of the line-match path; `depth` 0 for the top-level run.
  platform::Sequence DetoneColors(int depth);
  /// The end of a run that exploded a match.
  void FirstCheckGrid();
  /// A top-level run without a match: the row rise on a rising level with room at the top,
  /// else the outcome check.
  void EndRunWithoutMatch();
  /// The end of a top-level run without a match.
  void SecondCheckGrid();

  int dropableNumberCount_ = 0;
  bool hasDropableNumber_ = true;
  bool hasGoalNumber_ = false;
  platform::SequenceHandle scrollUpRow_;
  platform::SequenceHandle check_;
  bool explodingGroup_ = false;
  std::optional<Collaborators> with_;
};

}  // namespace Pomelo
