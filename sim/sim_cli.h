#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "sim/grade.h"

namespace sim {

/// `pomelo sim ...`: the arguments after "sim"; returns the process exit code.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// `pomelo --validate DIR`: every level file of DIR through the loader, then `games` games of
/// each good one with the look-ahead bot at its own pace and at two player paces, seeded
/// `seed`; one line a file, with the level's figures and warnings. Returns 2 when any file was
/// refused.
int ValidateLevels(const std::filesystem::path& dir, std::ostream& out, std::ostream& err,
                   int games = kGamesForFivePoints, int jobs = 0, std::uint64_t seed = 1);

/// What `pomelo sim --help` prints.
std::string SimUsage();

}  // namespace sim
