#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "sim/run.h"

namespace sim {

/// The plot's marks: the bands behind hard and rest levels, and the star limits' dashes.
inline constexpr platform::Rgba8 kHardShade{250, 222, 222, 255}, kRestShade{222, 242, 224, 255};
inline constexpr platform::Rgba8 kThreeStarMark{212, 160, 20, 255},
    kTwoStarMark{140, 150, 170, 255};

/// Whether the plot can be written to `file` (its folder is there and takes files), asked before
/// a run plays so a run of hours does not end on a missing folder; false with `error` saying why.
bool CanWritePlot(const std::filesystem::path& file, std::string* error);

/// Draws the win rate with its 95 % margin and the median seconds to win per level, a line for
/// each bot's rows, into a PNG with labelled axes, the games a level and the seed base in its
/// title. With the level set (`levels[l - 1]` level l's), the seconds panel marks each level's
/// two- and three-star limits and both panels shade its hard and rest levels. False with
/// `error` when it cannot be written.
bool WritePlot(const std::vector<LevelRow>& rows, const std::vector<Pomelo::Level>& levels,
               const std::filesystem::path& file, std::string* error);

}  // namespace sim
