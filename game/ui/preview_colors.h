#pragma once

#include "game/base/color_type.h"
#include "game/base/level.h"

namespace Pomelo {

/// The second preview colour when draws keep matching the first: the first
/// colour in ColorType order other than `entry0` that a roll of the level's
/// chances can give, else the first bead colour other than `entry0`.
ColorType PreviewFallbackColor(const LevelData& levelData, ColorType entry0);

}  // namespace Pomelo
