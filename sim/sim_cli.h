#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace sim {

/// `pomelo sim ...`: the arguments after "sim"; returns the process exit code.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// `pomelo --validate DIR`: every level file of DIR through the loader, then a short greedy
/// simulation of each good one; one line a file. Returns 2 when any file was refused.
int ValidateLevels(const std::filesystem::path& dir, std::ostream& out, std::ostream& err,
                   int games = 50, int jobs = 0);

/// What `pomelo sim --help` prints.
std::string SimUsage();

}  // namespace sim
