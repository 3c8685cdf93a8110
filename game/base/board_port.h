#pragma once

#include <array>

#include "game/base/board_model.h"
#include "game/base/level.h"

namespace Pomelo {

/// What the folders below the board controller (the preview and the goal
/// counters, the beads) read of the board, so they need not know the class
/// above them. GameController is the one implementation; the scene's builder
/// hands it to the preview and goal panel, and the board to each bead it makes.
class BoardPort {
 public:
  /// The level played: before the board is generated, the one it will pick.
  virtual const LevelData& PlayedLevel() const = 0;
  /// Distance between neighbouring cells' centres, in the board's local units.
  virtual float CellPitch() const = 0;
  /// Every cell holds a bead.
  virtual bool IsGridFull() const = 0;
  /// A bead's record in the board model: its booked cell and colour.
  virtual const ChipColor& Record(BoardModel::BeadId bead) const = 0;
  /// Gives a bead's record a colour.
  virtual void Recolor(BoardModel::BeadId bead, ColorType color) = 0;
  /// A line-match fall: the bead's record moves `rows` cells down.
  virtual void Lower(BoardModel::BeadId bead, int rows) = 0;
  /// The two preview colours: entry 0 drops next, entry 1 after it.
  virtual const std::array<int, 2>& BlockColorValue() const = 0;
  /// Stores the preview colours and shows them in the preview images.
  virtual void SetBlockColorValue(const std::array<int, 2>& value) = 0;
  /// A fresh preview colour draw.
  virtual int GetBlockColorValue() = 0;

 protected:
  BoardPort() = default;
  ~BoardPort() = default;
  BoardPort(const BoardPort&) = default;
  BoardPort& operator=(const BoardPort&) = default;
};

}  // namespace Pomelo
