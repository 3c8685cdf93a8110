#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/board/board_rules.h"
#include "game/board/color_type.h"
#include "game/board/level.h"
#include "platform/core/random.h"

namespace Pomelo::testing_model {

// A model of a level played turn by turn on a settled board, for checking level files
// without a scene: beads stack in their columns, a landed bead's connected same-coloured
// beads (eight neighbours) explode when three or more, a turn without an explosion raises a
// new row, and the level is lost when the column counts show a full column or row - 1 of them
// one below the top. It uses the game's own colour rules; physics and timing are left out.
class PlayModel {
 public:
  enum class Outcome { Playing, Won, Lost };

  /// Builds the level's starting board and preview; the first level gets its tutorial board.
  PlayModel(const LevelData& level, bool isFirstLevel, std::uint64_t seed);

  /// The colour at `level` beads above the bottom of `coloumn`; none above its top bead.
  std::optional<ColorType> At(int coloumn, int level) const;
  int Height(int coloumn) const { return static_cast<int>(coloumns_[coloumn].size()); }
  /// The colour the next tap drops, then the one after it.
  std::array<ColorType, 2> Preview() const { return preview_; }
  /// Goals still open, as hidden counts in goal order.
  const std::vector<int>& GoalsLeft() const { return goalsLeft_; }
  Outcome outcome() const { return outcome_; }
  int turns() const { return turns_; }

  /// False when the tap would be refused (a full column, the game over, a tutorial lock).
  bool CanTap(int coloumn) const;
  /// Drops the next bead into `coloumn` and resolves the turn; returns the exploded count.
  int Tap(int coloumn);

  /// Draws the model's future from `seed` from now on (for trials of a move).
  void Reseed(std::uint64_t seed) { random_.Seed(seed); }
  /// Size of the group a bead of `color` would join when landing on `coloumn`.
  int GroupSizeIfDropped(int coloumn, ColorType color) const;

 private:
  std::vector<ColorType> BoardColors() const;
  ColorType NextPreviewColor(ColorType differentFrom);
  std::vector<std::pair<int, int>> GroupAt(int coloumn, int level) const;
  void RaiseRow();

  LevelData level_;
  bool isFirstLevel_;
  platform::Random random_;
  int tutorialTaps_ = 0;
  int tutorialIndex_ = 0;
  std::vector<std::vector<ColorType>> coloumns_;  // bottom bead first
  std::array<ColorType, 2> preview_{};
  std::vector<int> goalsLeft_;
  Outcome outcome_ = Outcome::Playing;
  int turns_ = 0;
};

/// Plays the level as a player who weighs the next `lookahead` beads (1 or 2, the preview):
/// goals first, then pairs and room on the board. Returns the model once the game ended or
/// `maxTurns` passed.
PlayModel PlayGreedy(const LevelData& level, std::uint64_t seed, int lookahead = 1,
                     int maxTurns = 400);

}  // namespace Pomelo::testing_model
