#pragma once

#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/sprite_renderer.h"

namespace Pomelo {

class GameController;

/// What the board's arrows and tiles tell the player about each column, drawn over their own
/// colours and given back when it stops: the soft warm light where the next bead would go (the
/// pointer's or the keys' column); a full column's arrow dimmed, as it takes no bead; the arrow
/// and top tile of a column one cell from the top (or full) pulsing red; and the short
/// sideways shake of an arrow whose tap was refused. Looks alone: no object moves, so the
/// colliders and where a bead enters stay as the rules have them.
class ColoumnLooks {
 public:
  /// Seconds a refused tap's arrow shakes, and its swings either way in that time.
  static constexpr float kShakeSeconds = 0.32f;
  static constexpr int kShakeSwings = 3;
  /// Seconds of one red pulse, faint to full and back.
  static constexpr float kPulseSeconds = 0.9f;

  /// Lights `coloumn` (none: nothing) from the next Paint on.
  void Light(std::optional<int> coloumn) { lit_ = coloumn; }
  /// The column lit, if any.
  std::optional<int> lit() const { return lit_; }
  /// Starts the shake of `coloumn`'s arrow (again from the start if it shakes).
  void Shake(int coloumn);
  /// Whether `coloumn`'s arrow is shaking.
  bool IsShaking(int coloumn) const;

  /// Moves the shakes and the pulse on by `seconds` and paints `board` as its columns stand.
  /// `steady`: the red holds at one strength instead of pulsing (reduced motion, or a level
  /// over, whose board is a still picture behind its card).
  void Paint(const GameController& board, float seconds, bool steady);

 private:
  struct Painted {
    platform::SpriteRenderer* renderer;
    platform::Color own;
  };
  /// What one picture shows this frame, over its own colour.
  struct Look {
    float light = 0;  // share of the warm light
    float red = 0;    // share of the warning red
    bool dim = false;
    float shake = 0;  // sideways offset, in the picture's widths
  };
  void Apply(platform::SpriteRenderer* renderer, const Look& look,
             std::vector<Painted>& painted) const;

  std::optional<int> lit_;
  std::vector<float> shakeLeft_;  // seconds of shake still to run, by column
  float clock_ = 0;
  std::vector<Painted> painted_;  // what shows a look now, with its own colour
  std::vector<Painted> next_;     // the frame's painting, as it is made
};

}  // namespace Pomelo
