#pragma once

#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/sprite_renderer.h"

namespace Pomelo {

class GameController;

/// Lights one column of the board softly, where the next bead would go: its
/// tiles and its arrow take on a warm tint, and get their own colours back
/// when the light moves on or goes.
class ColoumnHighlight {
 public:
  /// Lights `coloumn` of `board` (none: nothing); the same column again changes nothing.
  void Show(std::optional<int> coloumn, const GameController* board);
  /// The column lit, if any.
  std::optional<int> shown() const { return shown_; }

 private:
  struct Lit {
    platform::SpriteRenderer* renderer;
    platform::Color own;
  };
  std::vector<Lit> lit_;
  std::optional<int> shown_;
};

}  // namespace Pomelo
