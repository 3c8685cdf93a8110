#pragma once

namespace content {

// Draw order of the world, back to front: the board, the effects over the
// beads, the tutorial hand on top of everything. The HUD canvas draws after
// the world whatever its own order.
enum SortingOrder {
  kTileOrder = 0,
  kShadowOrder = 1,
  kLowTileOrder = 2,
  kRedLineOrder = 3,
  kBeadTrailOrder = 4,  // the streak behind a dropping bead
  kBeadOrder = 5,
  kOverlayOrder = 6,
  kArrowOrder = 7,
  kNovaOrder = 8,
  kBlastOrder = 9,
  kBlastGlowOrder = 10,
  kRibbonOrder = 12,       // the streak behind a trail flying to its goal
  kFlyingTrailOrder = 13,  // the trail's glowing head and flakes
  kConfettiOrder = 14,     // under the word it bursts from
  kTextOrder = 15,
  kHandOrder = 20,
};

}  // namespace content
