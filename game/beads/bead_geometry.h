#pragma once

// The bead's size and the reach of its probes, which only work together: the bead template
// builds its collider from these numbers, the bead probes with them, and the sizing test
// checks them against the physics at the board's scales.
namespace Pomelo {

/// The bead's box in local units (at local scale 1 under a board container of scale 0.40 to
/// 0.58, on a 1.6-unit cell pitch): its neighbour rays reach all eight neighbours and no bead
/// two cells off, neighbouring columns never touch, and stacks line up with the cells.
inline constexpr float kBeadBoxWidth = 1.50f;
inline constexpr float kBeadBoxHeight = 1.57f;

/// How far, in world units, a landed bead's eight neighbour rays reach.
inline constexpr float kProbeReach = 0.8f;
/// How far, in world units, a falling bead looks down for what it rests on.
inline constexpr float kLandingReach = 0.5f;

/// The physics layer of every bead collider; the neighbour rays see only this layer.
inline constexpr const char* kChipLayer = "Chip";
/// The tag every bead's object carries; the neighbour probe takes only hits with it.
inline constexpr const char* kChipTag = "ChipCollider";

}  // namespace Pomelo
