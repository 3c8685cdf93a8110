#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/scene.h"

namespace content {

/// Bead pictures are drawn at this many atlas pixels per local unit, so the
/// 128-pixel bead fills its 1.6-unit cell as its collider does.
inline constexpr float kBeadPixelsPerUnit = 82.0f;

/// A bead: picture, a box collider of the bead geometry's size on its layer and
/// with its tag (switched off until it is placed), a body that falls only along
/// its column, its tutorial overlay and its falling trail.
platform::Template BeadTemplate(const platform::SpriteSheet& sheet);
/// A cell tile: picture, a trigger that taps hit, its edge shadow and red lines.
platform::Template CellTileTemplate(const platform::SpriteSheet& sheet);
/// A low tile under the bottom row: the plinth the bottom beads rest on.
platform::Template LowTileTemplate(const platform::SpriteSheet& sheet);
/// A column arrow above the top row.
platform::Template ArrowTemplate(const platform::SpriteSheet& sheet);
/// The painted hand picture: its size in atlas pixels, the fingertip's pixel
/// (top-left origin) and the pixels a world unit at scale 1.
inline constexpr float kHandWidth = 128.0f;
inline constexpr float kHandHeight = 176.0f;
inline constexpr platform::Vector2 kHandFingertip{64.0f, 6.0f};
inline constexpr float kHandPixelsPerUnit = 160.0f;
/// The hand's pivot: its fingertip points at the tile that the board's hand
/// offset was taken from.
platform::Vector2 HandPivot();
/// The tutorial hand on the board, hidden until a tutorial shows it.
platform::GameObject* MakeBoardHand(platform::Scene& scene, platform::GameObject* parent,
                                    const platform::SpriteSheet& sheet);
/// The pieces of the board's drop shadow that its rim tiles carry, in the order generation asks
/// for them (content/sprite_atlas.h kBoardShadows), each pivoted on its cell's centre.
std::array<platform::Sprite, 8> EdgeShadows(const platform::SpriteSheet& sheet);
/// The four corner tiles: top-left, top-right, bottom-left, bottom-right.
std::array<platform::Sprite, 4> CornerTiles(const platform::SpriteSheet& sheet);
/// The red-line warning's wash for the same four corner tiles, in the same order, so a
/// corner tile's wash keeps to its rounded corner.
std::array<platform::Sprite, 4> CornerWarningWashes(const platform::SpriteSheet& sheet);

}  // namespace content
