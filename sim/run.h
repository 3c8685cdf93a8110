#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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

/// The games of a run's shard. The whole run is every level's games in order, (level, game)
/// pairs cut into `shards` runs of consecutive pairs; a pair is worked out when it is handed
/// out, so a run of any size costs the same to describe.
class ShardGames {
 public:
  explicit ShardGames(const RunOptions& options);
  std::uint64_t size() const { return end_ - begin_; }
  bool empty() const { return begin_ == end_; }
  /// The whole run's games, every shard's.
  std::uint64_t total() const { return total_; }
  /// The shard's game `k` (from 0, below size()): its level (1-based) and its game number.
  std::pair<int, int> operator[](std::uint64_t k) const;

 private:
  std::vector<int> levels_;
  std::uint64_t games_ = 0, total_ = 0, begin_ = 0, end_ = 0;
};

/// Plays the shard's games on `jobs` worker processes (one plays in this process); the samples
/// come back in (level, game) order whatever the number of workers.
std::vector<Sample> RunGames(const content::GameAssets& assets, const RunOptions& options);

/// A level's line of the table.
struct LevelRow {
  int level = 0;
  std::string bot;
  // The run's seed base, which gave every game its seed; none when not told, or for a row
  // that joins runs of several (sim merge --mixed).
  std::optional<std::uint64_t> seedBase;
  Pace pace;  // the bot's pace; another pace is another run
  int games = 0, wins = 0;
  double winRate = 0;
  double medianTurns = 0, p90Turns = 0, medianSeconds = 0, p90Seconds = 0;
  std::array<double, 3> stars{};  // shares of the wins with 1, 2 and 3 stars
  int fullColumn = 0, fullBoard = 0, outOfTime = 0;
  int earlyLosses = 0;                            // lost within the first kEarlyLossTurns turns
  int judged = 0, provenLost = 0, undecided = 0;  // deals of a --fairness run
  std::vector<Sample> samples;
};

/// The table of the samples of a run of `bot` seeded `seedBase` at `pace`, a row a level in
/// level order. Rows of an untold seed base do not merge with others unless asked.
std::vector<LevelRow> Summarize(std::vector<Sample> samples, BotKind bot,
                                std::optional<std::uint64_t> seedBase = std::nullopt,
                                const Pace& pace = {});

/// The table for people; `gamesPerSecond` is left out when 0.
void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out, double gamesPerSecond);
/// One JSON object a line: the summary fields and, under "samples", every game, so rows of
/// shards merge into the table of the whole run.
void PrintJson(const std::vector<LevelRow>& rows, std::ostream& out);
/// The longest line ReadJsonRows reads: a level's row holds about 55 bytes a game, so a
/// shard's row of up to about a million games a level.
inline constexpr std::size_t kMostJsonLine = std::size_t{64} << 20;

/// The run a row came from, and where the first row of it was read.
struct RunOrigin {
  std::string bot;
  std::optional<std::uint64_t> seedBase;
  Pace pace;
  std::string where;  // "file:line"
};

/// Reads rows PrintJson wrote (from any number of shards). Every field is checked for its kind
/// and range, and every game's seed against its seed base, level and number. With `run`, every
/// row must come from the same run as the first one read into it (this call's or an earlier
/// one's). False with `error` naming the file, line and field of the first line that fails or
/// is longer than kMostJsonLine.
bool ReadJsonRows(std::istream& in, const std::string& name, std::vector<LevelRow>* rows,
                  std::string* error, std::optional<RunOrigin>* run = nullptr);
/// Joins rows of the same bot and level into one; a game found twice (the same level and game
/// seed, from a shard file given twice) counts once. A row joining rows of several seed bases
/// has none.
std::vector<LevelRow> MergeRows(const std::vector<LevelRow>& rows);

}  // namespace sim
