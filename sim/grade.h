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
  int suggestThree = 0, suggestTwo = 0;  // star times that would meet the pace targets
  std::vector<std::string> misses;       // the targets this level misses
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

/// The table a designer reads, a line a level and the targets each misses.
void PrintGrades(const std::vector<LevelGrade>& grades, const GradeOptions& options,
                 std::ostream& out);

}  // namespace sim
