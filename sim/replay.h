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

/// A recorded winning play of a level: the game's seed, its taps, and the trace the game wrote;
/// the stars it won and the hash of the level file it was played on, so a changed star time or
/// chance is caught even where the play goes on the same.
struct Replay {
  std::uint64_t seed = 0;
  int stars = 0;
  std::string levelHash;  // 16 hex digits
  std::vector<Tap> taps;
  std::vector<std::string> trace;
};

/// The replay files of level `level` (1-based) in `dir`: level_NNN.taps (a tap script, its
/// seed in a comment, numbered from 0 as the level files are) and level_NNN.trace.
std::filesystem::path TapsFile(const std::filesystem::path& dir, int level);
std::filesystem::path TraceFile(const std::filesystem::path& dir, int level);

/// The level file of level `level` (1-based) in `levelsDir`, the level-th in file-name order;
/// empty with `error` when there is none.
std::filesystem::path LevelFileOf(const std::filesystem::path& levelsDir, int level,
                                  std::string* error);

/// A file's bytes hashed, as the replays record it: 16 hex digits; empty with `error` when it
/// cannot be read.
std::string FileHash(const std::filesystem::path& file, std::string* error);

/// Reads a level's replay; none with `error` naming the file and line it could not read.
std::optional<Replay> ReadReplay(const std::filesystem::path& dir, int level, std::string* error);

/// Looks for a win of the level by the look-ahead bot, trying up to `tries` seeds from
/// `seedBase`, and writes it to `dir` with the hash of the level's file in `levelsDir`; false
/// with `error` when none won or the files failed.
bool RecordReplay(const content::GameAssets& assets, int level, const std::filesystem::path& dir,
                  const std::filesystem::path& levelsDir, std::uint64_t seedBase, int tries,
                  std::string* error);

/// Plays the level's replay on the game and compares what the game does with the recorded
/// trace and stars, and the level's file in `levelsDir` with the one recorded. Empty when it
/// still wins the same way from the same file; else one line naming the level and the frame
/// where the play first parted from the trace, the stars it won, or the file that changed (or
/// could not be read).
std::string CheckReplay(const content::GameAssets& assets, int level,
                        const std::filesystem::path& dir, const std::filesystem::path& levelsDir);

}  // namespace sim
