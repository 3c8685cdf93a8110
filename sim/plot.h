#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sim/run.h"

namespace sim {

/// Whether the plot can be written to `file` (its folder is there and takes files), asked before
/// a run plays so a run of hours does not end on a missing folder; false with `error` saying why.
bool CanWritePlot(const std::filesystem::path& file, std::string* error);

/// Draws the win rate and the median seconds to win per level, a line for each bot's rows,
/// into a PNG with labelled axes; false with `error` when it cannot be written.
bool WritePlot(const std::vector<LevelRow>& rows, const std::filesystem::path& file,
               std::string* error);

}  // namespace sim
