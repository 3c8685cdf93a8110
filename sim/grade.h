#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "sim/run.h"

namespace sim {

/// The two player paces the star times are judged at.
inline constexpr double kQuickPlayer = 1.0;
inline constexpr double kSlowPlayer = 2.0;

/// Games enough that a win rate's 95 % margin is 5 points at the widest (a rate of one half).
inline constexpr int kGamesForFivePoints = 385;
static_assert(1.96 * 1.96 * 0.25 / (0.05 * 0.05) <= kGamesForFivePoints &&
              1.96 * 1.96 * 0.25 / (0.05 * 0.05) > kGamesForFivePoints - 1);

/// A level as a player meets it: the look-ahead bot's games at its own pace and at two player
/// paces, and what the level file asks.
struct LevelGrade {
  int level = 0;  // 1-based
  Pomelo::LevelData data;
  LevelRow machine;                      // at the bots' pace; judged for fairness when asked
  LevelRow quick, slow;                  // at 1.0 and 2.0 s a turn
  double margin = 0;                     // the win rate's 95 % margin, either way
  double threeStarsQuick = 0;            // the share of wins at 1.0 s with three stars
  double twoStarsSlow = 0;               // the share of wins at 2.0 s with two stars or three
  double earlyLosses = 0;                // the share of games lost within the first turns
  double lostDeals = 0;                  // the share of deals lost whatever is tapped
  double medianQuickSeconds = 0;         // a quick player's median time to win
  double medianSlowSeconds = 0;          // a slow player's
  int suggestThree = 0, suggestTwo = 0;  // star times that would meet the pace targets
  /// The targets this level misses, and what its file asks that no player can meet, each
  /// led by its kind: "curve:", "stars:", "fair:", "chances:" or "goal:".
  std::vector<std::string> misses;
};

struct GradeOptions {
  std::vector<int> levels;  // 1-based
  int games = 400;
  std::uint64_t seed = 1;
  int jobs = 1;
  bool fairness = false;
};

/// Plays the levels with the look-ahead bot at the three paces and judges each against the
/// targets: star times from a player's pace, fair deals, and the curve of win rates (a run of
/// levels that are not the whole set judges the curve only between those it holds).
std::vector<LevelGrade> GradeLevels(const content::GameAssets& assets, const GradeOptions& options);

/// The 95 % margin of a share of `n` games, either way (three in `n` when none or all won).
double Margin(double share, int n);

/// A level's line for `pomelo --validate`: the win rate and its margin, the bot's median time
/// and turns, the star shares at the two player paces and the early losses, without a newline.
std::string GradeLine(const LevelGrade& grade, const GradeOptions& options);

/// The table a designer reads, a line a level and the targets each misses.
void PrintGrades(const std::vector<LevelGrade>& grades, const GradeOptions& options,
                 std::ostream& out);

}  // namespace sim
