/*
 * Grades levels by letting the look-ahead bot play each one at three paces and holding the
 * summaries against fixed targets. GradeLevels runs the games, fills one LevelGrade a level, and
 * adds the star, file and fairness misses while it goes. JudgeCurve runs once all the grades
 * exist, because it compares a level with its neighbours, and appends to the same `misses` lists.
 * GradeLine and PrintGrades only format finished grades and judge nothing themselves.
 */
#include "sim/grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace sim {

namespace {

using Pomelo::DesignNote;

// These bounds are shares from 0 to 1, not percentages, and a value equal to a bound passes, since
// the comparisons are strict. The midpoint of the three-star pair, 0.25, is also the share of
// quick wins that the suggested three-star time aims at.
constexpr double kThreeStarLow = 0.15, kThreeStarHigh = 0.35;
constexpr double kTwoStarLow = 0.70;
// Of 400 judged deals, 2 lost ones make exactly 0.005 and pass, while 3 make 0.0075 and miss.
constexpr double kMostLostDeals = 0.005;
constexpr double kMostEarlyLosses = 0.02;
constexpr int kWonEveryTimeUntil = 3;  // the first levels teach; nobody loses them
constexpr int kEasyUntil = 8;          // then a gentle fall, each at 90 % or more
constexpr double kEasyLow = 0.90;
constexpr double kHardLow = 0.55, kHardHigh = 0.65;
constexpr double kRestLow = 0.85;
constexpr double kMostRise = 0.03;  // an unmarked level this much easier than the one before
constexpr double kMostFall = 0.10;  // an unmarked step down this steep
constexpr double kLastLow = 0.50;
// The gap from one hard level to the next, counted in level numbers, with both ends allowed.
constexpr int kHardEveryLow = 4, kHardEveryHigh = 5;
constexpr int kAllChances = 100;

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
  return text;
}

// The seconds within which `share` of `seconds` fall, rounded up to a whole second.
int SecondsFor(std::vector<double> seconds, double share) {
  // Must come before the clamp below, whose upper bound would be 0, under its lower bound of 1,
  // with no seconds to rank.
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  // The rank is share times count, held between 1 and the count, less 1 for the index and then cut
  // to a whole number. Ten wins and a share of 0.25 give 2.5, then 1.5, then index 1, the second
  // quickest. The clamp keeps a small share on the first win instead of before it.
  const auto at = static_cast<std::size_t>(std::clamp(share * static_cast<double>(seconds.size()),
                                                      1.0, static_cast<double>(seconds.size())) -
                                           1);
  return static_cast<int>(std::ceil(seconds[at]));
}

// The share is of the wins, not of the games. A level that was never won gives 0, which then falls
// below both star targets.
double ShareOfWins(const LevelRow& row, int leastStars) {
  int n = 0;
  for (const Sample& s : row.samples) n += s.won && s.stars >= leastStars;
  return row.wins ? static_cast<double>(n) / row.wins : 0;
}

// Losses are left out, since their seconds tell when a game failed, not how long a win takes.
std::vector<double> WinSeconds(const LevelRow& row) {
  std::vector<double> seconds;
  for (const Sample& s : row.samples) {
    if (s.won) seconds.push_back(s.seconds);
  }
  return seconds;
}

// What the level file asks that no play gives: chances that are not the whole roll, and goals
// that games play ten minutes, the simulator's cap, without meeting.
void JudgeFile(LevelGrade& g) {
  const auto chances = Pomelo::ColorPercents(g.data);
  if (const int sum = std::accumulate(chances.begin(), chances.end(), 0); sum != kAllChances) {
    g.misses.push_back("chances: the colours' chances add up to " + std::to_string(sum) + ", not " +
                       std::to_string(kAllChances));
  }
  if (g.machine.outOfTime > 0) {
    g.misses.push_back("goal: " + std::to_string(g.machine.outOfTime) + " of " +
                       std::to_string(g.machine.games) +
                       " games played ten minutes without meeting the goals");
  }
}

// Expects the grades in rising level order: `before` and `lastHard` both lean on the levels
// already passed.
void JudgeCurve(std::vector<LevelGrade>& grades) {
  // 0 means no hard level has been met yet, and the gaps are then counted from kEasyUntil.
  int lastHard = 0;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    LevelGrade& g = grades[i];
    const double win = g.machine.winRate;
    // Null for the first grade and wherever the level numbers skip, so two levels that are not
    // neighbours are never compared for their win rates.
    const LevelGrade* before =
        i > 0 && grades[i - 1].level == g.level - 1 ? &grades[i - 1] : nullptr;
    const DesignNote note = g.data.designNote;
    if (g.level <= kWonEveryTimeUntil) {
      if (g.machine.wins < g.machine.games) g.misses.push_back("curve: not won every time");
    } else if (g.level <= kEasyUntil) {
      if (win < kEasyLow) g.misses.push_back("curve: below " + Percent(kEasyLow));
      // Levels 4 to 8 may stay level or fall but not rise at all; the kMostRise allowance starts
      // after them.
      if (before && win > before->machine.winRate) {
        g.misses.push_back("curve: easier than level " + std::to_string(before->level));
      }
    }
    if (note != DesignNote::None && g.level <= kEasyUntil) {
      g.misses.push_back("curve: a design note before level " + std::to_string(kEasyUntil + 1));
    }
    // A marked level is judged by its own band and place, so the limits on unmarked rises and
    // falls further down do not apply to it.
    if (note == DesignNote::Hard) {
      if (win < kHardLow || win > kHardHigh) {
        g.misses.push_back("curve: hard level outside " + Percent(kHardLow) + " to " +
                           Percent(kHardHigh));
      }
      const int gap = g.level - (lastHard ? lastHard : kEasyUntil);
      // The first hard level has only an upper limit, counted from level 8: level 13 gives a gap
      // of 5 and passes, level 14 gives 6 and misses. After a hard level 13 the next must be 17 or
      // 18.
      if (lastHard ? (gap < kHardEveryLow || gap > kHardEveryHigh) : gap > kHardEveryHigh) {
        g.misses.push_back("curve: hard level " + std::to_string(gap) + " after the last");
      }
      // Set only after the gap was taken, or each hard level would be measured against itself.
      lastHard = g.level;
      const bool rested = i + 1 < grades.size() && grades[i + 1].level == g.level + 1 &&
                          grades[i + 1].data.designNote == DesignNote::Rest;
      // The last grade is excused, as there is no later one that could be its rest.
      if (!rested && i + 1 < grades.size()) g.misses.push_back("curve: no rest level after it");
    } else if (note == DesignNote::Rest) {
      if (win < kRestLow) g.misses.push_back("curve: rest level below " + Percent(kRestLow));
      if (before && before->data.designNote != DesignNote::Hard) {
        g.misses.push_back("curve: a rest level after no hard one");
      }
    } else if (g.level > kEasyUntil && before) {
      // After a level won 80 % of the time, 84 % is a miss and 82 % is not; going down, 72 %
      // passes and 69 % misses.
      if (win > before->machine.winRate + kMostRise) {
        g.misses.push_back("curve: " + Percent(win - before->machine.winRate) +
                           " easier than level " + std::to_string(before->level));
      }
      if (before->machine.winRate - win > kMostFall) {
        g.misses.push_back("curve: an unmarked step down of " +
                           Percent(before->machine.winRate - win));
      }
    }
    if (i + 1 == grades.size() && win < kLastLow) {
      g.misses.push_back("curve: the last level below " + Percent(kLastLow));
    }
  }
  // A stretch past the easy levels with no hard one.
  const int lastLevel = grades.empty() ? 0 : grades.back().level;
  // Asked only when the grades start at level 9 or below, since a later start could hide a hard
  // level before it. With no hard level, ending at 13 leaves a stretch of 5 and passes, ending at
  // 14 leaves 6 and misses.
  if (!grades.empty() && grades.front().level <= kEasyUntil + 1 &&
      lastLevel - (lastHard ? lastHard : kEasyUntil) > kHardEveryHigh) {
    grades.back().misses.push_back("curve: no hard level in the last " +
                                   std::to_string(lastLevel - std::max(lastHard, kEasyUntil)));
  }
}

}  // namespace

// Uses the normal approximation: a share of 0.5 over 400 games gives 1.96 * 0.025, or 0.049. At 0
// or 1 that formula would claim no margin at all, so three in `n` stands in, 0.0075 for 400 games.
// No games gives 0 and avoids the division.
double Margin(double share, int n) {
  if (n <= 0) return 0;
  if (share <= 0 || share >= 1) return 3.0 / n;
  return 1.96 * std::sqrt(share * (1 - share) / n);
}

// One RunOptions serves all three runs, so levels, games and seed stay the same and the rows can
// be matched by index.
std::vector<LevelGrade> GradeLevels(const content::GameAssets& assets, const GradeOptions& o) {
  RunOptions run;
  run.levels = o.levels;
  run.games = o.games;
  run.seed = o.seed;
  run.jobs = o.jobs;
  run.bot = BotKind::Lookahead;
  run.fairness = o.fairness;
  const std::vector<LevelRow> machine = Summarize(RunGames(assets, run), run.bot, run.seed);
  // Switched off before the paced runs: `lostDeals` is read from the machine rows alone, so
  // searching the deals again would add nothing.
  run.fairness = false;
  run.pace = PlayerPace(kQuickPlayer);
  const std::vector<LevelRow> quick = Summarize(RunGames(assets, run), run.bot, run.seed, run.pace);
  run.pace = PlayerPace(kSlowPlayer);
  const std::vector<LevelRow> slow = Summarize(RunGames(assets, run), run.bot, run.seed, run.pace);

  std::vector<LevelGrade> grades;
  for (std::size_t i = 0; i < machine.size(); ++i) {
    // The reference holds for this round only, since the next emplace_back may move the grades.
    LevelGrade& g = grades.emplace_back();
    g.level = machine[i].level;
    // Levels count from 1 and the vector from 0; `at` throws for a level the assets do not have.
    g.data = assets.levels.at(static_cast<std::size_t>(g.level - 1)).levelData;
    g.machine = machine[i];
    g.quick = quick.at(i);
    g.slow = slow.at(i);
    g.margin = Margin(g.machine.winRate, g.machine.games);
    g.threeStarsQuick = ShareOfWins(g.quick, 3);
    g.twoStarsSlow = ShareOfWins(g.slow, 2);
    g.earlyLosses =
        g.machine.games ? static_cast<double>(g.machine.earlyLosses) / g.machine.games : 0;
    // Divided by the deals judged, not the games played. With none judged the share is 0 and the
    // check on lost deals below stays quiet.
    g.lostDeals =
        g.machine.judged ? static_cast<double>(g.machine.provenLost) / g.machine.judged : 0;
    g.medianQuickSeconds = g.quick.medianSeconds;
    g.medianSlowSeconds = g.slow.medianSeconds;
    g.suggestThree = SecondsFor(WinSeconds(g.quick), (kThreeStarLow + kThreeStarHigh) / 2);
    // Aims at 80 % of the slow wins, a little above the 70 % target. The maximum keeps the
    // two-star time from falling under the three-star one, also when the slow player never won and
    // SecondsFor gives 0.
    g.suggestTwo = std::max(g.suggestThree, SecondsFor(WinSeconds(g.slow), kTwoStarLow + 0.1));
    // The first level's stars come with its two scripted taps; it teaches, nobody races it.
    if (g.level > 1) {
      if (g.threeStarsQuick < kThreeStarLow || g.threeStarsQuick > kThreeStarHigh) {
        g.misses.push_back("stars: three stars for " + Percent(g.threeStarsQuick) +
                           " of wins at 1.0 s");
      }
      if (g.twoStarsSlow < kTwoStarLow) {
        g.misses.push_back("stars: two or more for " + Percent(g.twoStarsSlow) +
                           " of wins at 2.0 s");
      }
      // Without a win there is no median to hold against the limit.
      if (g.slow.wins && g.medianSlowSeconds > g.data.secondTwoStar) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "stars: the median win at 2.0 s takes %.1f s, past the two-star %g s",
                      g.medianSlowSeconds, g.data.secondTwoStar);
        g.misses.emplace_back(text);
      }
    }
    JudgeFile(g);
    if (g.earlyLosses > kMostEarlyLosses) {
      g.misses.push_back("fair: " + Percent(g.earlyLosses) + " of games lost within " +
                         std::to_string(kEarlyLossTurns) + " turns");
    }
    if (g.lostDeals > kMostLostDeals) {
      g.misses.push_back("fair: " + Percent(g.lostDeals) + " of deals lost whatever is tapped");
    }
  }
  // Has to wait for the whole list, since a hard level looks ahead to the design note of the next
  // one.
  JudgeCurve(grades);
  return grades;
}

std::string GradeLine(const LevelGrade& g, const GradeOptions& o) {
  char text[320];
  // The cast makes the seed match %llu on platforms where std::uint64_t is another type. A line
  // longer than the buffer is cut, not overrun.
  std::snprintf(text, sizeof text,
                "look-ahead bot wins %.1f%% +-%.1f of %d games seeded %llu, median %.1f s and "
                "%.0f turns; stars 1/2/3 at 1.0 s %.0f/%.0f/%.0f%%, at 2.0 s %.0f/%.0f/%.0f%%; "
                "%.1f%% lost within %d turns",
                100 * g.machine.winRate, 100 * g.margin, g.machine.games,
                static_cast<unsigned long long>(o.seed), g.machine.medianSeconds,
                g.machine.medianTurns, 100 * g.quick.stars[0], 100 * g.quick.stars[1],
                100 * g.quick.stars[2], 100 * g.slow.stars[0], 100 * g.slow.stars[1],
                100 * g.slow.stars[2], 100 * g.earlyLosses, kEarlyLossTurns);
  return text;
}

void PrintGrades(const std::vector<LevelGrade>& grades, const GradeOptions& o, std::ostream& out) {
  out << "The look-ahead bot, " << o.games << " games a level, seed base " << o.seed << "\n\n";
  out << "level  note   win %   margin   3 stars @1.0 s   2+ stars @2.0 s   early %   "
      << (o.fairness ? "lost deals %" : "            ") << "   star times (suggested)\n";
  char line[256];
  int missed = 0;
  for (const LevelGrade& g : grades) {
    const char* note = g.data.designNote == Pomelo::DesignNote::Hard   ? "hard"
                       : g.data.designNote == Pomelo::DesignNote::Rest ? "rest"
                                                                       : "";
    // Stays blank when fairness was not asked for, so that an unjudged 0.0 does not read as a
    // result; the row pads it to the same 12 places either way.
    char fair[32] = "";
    if (o.fairness) std::snprintf(fair, sizeof fair, "%12.1f", 100 * g.lostDeals);
    std::snprintf(line, sizeof line,
                  "%5d  %-4s  %6.1f   +-%4.1f   %14.1f   %15.1f   %7.1f   %12s   %g/%g (%d/%d)\n",
                  g.level, note, 100 * g.machine.winRate, 100 * g.margin, 100 * g.threeStarsQuick,
                  100 * g.twoStarsSlow, 100 * g.earlyLosses, fair, g.data.secondThreeStar,
                  g.data.secondTwoStar, g.suggestThree, g.suggestTwo);
    out << line;
    // Counts levels with a miss, not misses; only zero or not matters at the end.
    missed += !g.misses.empty();
  }
  out << '\n';
  for (const LevelGrade& g : grades) {
    for (const std::string& miss : g.misses) out << "level " << g.level << ": " << miss << '\n';
  }
  if (missed == 0) out << "Every level meets every target.\n";
}

}  // namespace sim
