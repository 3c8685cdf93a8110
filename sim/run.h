#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "sim/bots.h"
#include "sim/fairness.h"
#include "sim/pace.h"
#include "sim/play.h"

namespace sim {

/// One game of a run, as the table counts it. Seconds are kept to the millisecond, so a row
/// written out and read back counts the same.
struct Sample {
  int level = 0;           // 1-based
  int index = 0;           // the game's number within its level, from 0
  std::uint64_t seed = 0;  // the game's own seed, from the run's seed base
  bool won = false;
  int turns = 0;
  double seconds = 0;
  int stars = 0;
  Loss loss = Loss::None;
  Fairness fair = Fairness::NotJudged;  // judged by a --fairness run only
  bool operator==(const Sample&) const = default;
};

struct RunOptions {
  std::vector<int> levels;  // 1-based
  int games = 100;
  BotKind bot = BotKind::Greedy;
  std::uint64_t seed = 1;
  int jobs = 1;
  int shard = 1, shards = 1;  // this run plays shard `shard` of `shards`
  Pace pace;
  bool fairness = false;  // judge each deal that the bot lost early
};

/// The games of the run's shard: every (level, game) pair in order, cut into `shards` runs
/// of consecutive pairs.
std::vector<std::pair<int, int>> ShardGames(const RunOptions& options);

/// Plays the shard's games on `jobs` worker processes (one plays in this process); the samples
/// come back in (level, game) order whatever the number of workers.
std::vector<Sample> RunGames(const content::GameAssets& assets, const RunOptions& options);

/// A level's line of the table.
struct LevelRow {
  int level = 0;
  std::string bot;
  Pace pace;
  int games = 0, wins = 0;
  double winRate = 0;
  double medianTurns = 0, p90Turns = 0, medianSeconds = 0, p90Seconds = 0;
  std::array<double, 3> stars{};  // shares of the wins with 1, 2 and 3 stars
  int fullColumn = 0, fullBoard = 0, outOfTime = 0;
  int earlyLosses = 0;                            // lost within the first kEarlyLossTurns turns
  int judged = 0, provenLost = 0, undecided = 0;  // deals of a --fairness run
  std::vector<Sample> samples;
};

/// The table of the samples, a row a level in level order.
std::vector<LevelRow> Summarize(std::vector<Sample> samples, BotKind bot, const Pace& pace = {});

/// The table for people; `gamesPerSecond` is left out when 0.
void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out, double gamesPerSecond);
/// One JSON object a line: the summary fields and, under "samples", every game, so rows of
/// shards merge into the table of the whole run.
void PrintJson(const std::vector<LevelRow>& rows, std::ostream& out);
/// Reads rows PrintJson wrote (from any number of shards) and joins them by bot and level;
/// false with `error` naming the file and line on a line it cannot read.
bool ReadJsonRows(std::istream& in, const std::string& name, std::vector<LevelRow>* rows,
                  std::string* error);
/// Joins rows of the same bot and level into one; a game found twice (the same level and game
/// seed, from a shard file given twice) counts once.
std::vector<LevelRow> MergeRows(const std::vector<LevelRow>& rows);

}  // namespace sim
