#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "sim/play.h"

namespace sim {

/// A recorded winning play of a level: the game's seed, its taps, and the trace the game wrote.
struct Replay {
  std::uint64_t seed = 0;
  std::vector<Tap> taps;
  std::vector<std::string> trace;
};

/// The replay files of level `level` (1-based) in `dir`: level_NNN.taps (a tap script, its
/// seed in a comment, numbered from 0 as the level files are) and level_NNN.trace.
std::filesystem::path TapsFile(const std::filesystem::path& dir, int level);
std::filesystem::path TraceFile(const std::filesystem::path& dir, int level);

/// Reads a level's replay; none with `error` naming the file and line it could not read.
std::optional<Replay> ReadReplay(const std::filesystem::path& dir, int level, std::string* error);

/// Looks for a win of the level by the look-ahead bot, trying up to `tries` seeds from
/// `seedBase`, and writes it to `dir`; false with `error` when none won or the files failed.
bool RecordReplay(const content::GameAssets& assets, int level, const std::filesystem::path& dir,
                  std::uint64_t seedBase, int tries, std::string* error);

/// Plays the level's replay on the game and compares what the game does with the recorded
/// trace. Empty when it still wins the same way; else one line naming the level and the frame
/// where the play first parted from the trace (or the file that could not be read).
std::string CheckReplay(const content::GameAssets& assets, int level,
                        const std::filesystem::path& dir);

}  // namespace sim
