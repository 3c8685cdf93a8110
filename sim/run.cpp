#include "sim/run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

namespace sim {

namespace {

Sample Play(const content::GameAssets& assets, const RunOptions& o, int level, int index) {
  GameSetup setup;
  setup.level = level;
  setup.seed = GameSeed(o.seed, level, index);
  setup.bot = o.bot;
  setup.pace = o.pace;
  const GameResult r = PlayGame(assets, setup);
  return {level,   index,   setup.seed,
          r.won,   r.turns, std::round(r.seconds * 1000.0) / 1000.0,
          r.stars, r.loss,  o.fairness ? JudgeDeal(assets, setup, r) : Fairness::NotJudged};
}

void WriteSample(std::FILE* f, const Sample& s) {
  std::fprintf(f, "%d %d %llu %d %d %.3f %d %d %d\n", s.level, s.index,
               static_cast<unsigned long long>(s.seed), s.won ? 1 : 0, s.turns, s.seconds, s.stars,
               static_cast<int>(s.loss), static_cast<int>(s.fair));
}

bool ReadSample(std::FILE* f, Sample* s) {
  int won = 0, loss = 0, fair = 0;
  unsigned long long seed = 0;
  if (std::fscanf(f, "%d %d %llu %d %d %lf %d %d %d", &s->level, &s->index, &seed, &won, &s->turns,
                  &s->seconds, &s->stars, &loss, &fair) != 9) {
    return false;
  }
  s->seed = seed;
  s->won = won != 0;
  s->loss = static_cast<Loss>(loss);
  s->fair = static_cast<Fairness>(fair);
  return true;
}

// The value at a fraction of the way through sorted values: the median averages the two middle
// ones of an even count, the 90th percentile takes the nearest rank.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double P90(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

const char* LossName(Loss loss) {
  switch (loss) {
    case Loss::FullColumn:
      return "full_column";
    case Loss::FullBoard:
      return "full_board";
    case Loss::OutOfTime:
      return "out_of_time";
    case Loss::None:
      break;
  }
  return "none";
}

}  // namespace

std::vector<std::pair<int, int>> ShardGames(const RunOptions& o) {
  std::vector<std::pair<int, int>> all;
  for (const int level : o.levels) {
    for (int i = 0; i < o.games; ++i) all.emplace_back(level, i);
  }
  const auto total = all.size();
  const auto n = static_cast<std::size_t>(std::max(o.shards, 1));
  const auto i = static_cast<std::size_t>(std::clamp(o.shard, 1, o.shards) - 1);
  const auto begin = total * i / n, end = total * (i + 1) / n;
  return {all.begin() + static_cast<std::ptrdiff_t>(begin),
          all.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::vector<Sample> RunGames(const content::GameAssets& assets, const RunOptions& o) {
  const std::vector<std::pair<int, int>> games = ShardGames(o);
  std::vector<Sample> samples;
  const int jobs = std::clamp(o.jobs, 1, std::max(1, static_cast<int>(games.size())));
  if (jobs == 1) {
    for (const auto& [level, index] : games) samples.push_back(Play(assets, o, level, index));
    return samples;
  }
  // Each worker plays every jobs-th game into a file of its own; the games need nothing from
  // each other, and a process apiece keeps the game's scene-wide instances apart.
  std::vector<std::FILE*> files;
  std::vector<pid_t> workers;
  std::fflush(nullptr);
  for (int w = 0; w < jobs; ++w) {
    std::FILE* f = std::tmpfile();
    if (!f) break;
    const pid_t pid = fork();
    if (pid == 0) {
      for (std::size_t k = static_cast<std::size_t>(w); k < games.size();
           k += static_cast<std::size_t>(jobs)) {
        WriteSample(f, Play(assets, o, games[k].first, games[k].second));
      }
      std::fflush(f);
      _exit(std::ferror(f) ? 1 : 0);
    }
    if (pid < 0) {
      std::fclose(f);
      break;
    }
    files.push_back(f);
    workers.push_back(pid);
  }
  std::vector<bool> played(games.size(), false);
  for (std::size_t w = 0; w < workers.size(); ++w) {
    int status = 0;
    waitpid(workers[w], &status, 0);
    std::rewind(files[w]);
    for (Sample s; ReadSample(files[w], &s);) samples.push_back(s);
    std::fclose(files[w]);
  }
  // A worker that could not start or died leaves its games to be played here.
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    return std::pair(a.level, a.index) < std::pair(b.level, b.index);
  });
  std::vector<Sample> all;
  std::size_t next = 0;
  for (const auto& [level, index] : games) {
    while (next < samples.size() &&
           std::pair(samples[next].level, samples[next].index) < std::pair(level, index)) {
      ++next;
    }
    if (next < samples.size() && samples[next].level == level && samples[next].index == index) {
      all.push_back(samples[next++]);
    } else {
      all.push_back(Play(assets, o, level, index));
    }
  }
  return all;
}

std::vector<LevelRow> Summarize(std::vector<Sample> samples, BotKind bot, const Pace& pace) {
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    return std::pair(a.level, a.index) < std::pair(b.level, b.index);
  });
  std::vector<LevelRow> rows;
  for (const Sample& s : samples) {
    if (rows.empty() || rows.back().level != s.level) {
      rows.emplace_back().level = s.level;
      rows.back().bot = std::string(BotName(bot));
      rows.back().pace = pace;
    }
    rows.back().samples.push_back(s);
  }
  for (LevelRow& row : rows) {
    std::vector<double> turns, seconds;
    std::array<int, 3> stars{};
    for (const Sample& s : row.samples) {
      ++row.games;
      row.fullColumn += s.loss == Loss::FullColumn;
      row.fullBoard += s.loss == Loss::FullBoard;
      row.outOfTime += s.loss == Loss::OutOfTime;
      row.judged += s.fair != Fairness::NotJudged;
      row.provenLost += s.fair == Fairness::Lost;
      row.undecided += s.fair == Fairness::Undecided;
      if (!s.won) {
        row.earlyLosses += s.turns <= kEarlyLossTurns;
        continue;
      }
      ++row.wins;
      turns.push_back(s.turns);
      seconds.push_back(s.seconds);
      if (s.stars >= 1 && s.stars <= 3) ++stars[static_cast<std::size_t>(s.stars - 1)];
    }
    row.winRate = row.games ? static_cast<double>(row.wins) / row.games : 0;
    row.medianTurns = Median(turns);
    row.p90Turns = P90(turns);
    row.medianSeconds = Median(seconds);
    row.p90Seconds = P90(seconds);
    for (std::size_t i = 0; i < 3; ++i) {
      row.stars[i] = row.wins ? static_cast<double>(stars[i]) / row.wins : 0;
    }
  }
  return rows;
}

void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out, double gamesPerSecond) {
  const bool judged =
      std::any_of(rows.begin(), rows.end(), [](const LevelRow& r) { return r.judged > 0; });
  out << "level  bot        games   win%   turns med/p90   seconds med/p90   stars 1/2/3 %"
         "    lost: column  board  time  early"
      << (judged ? "   deals lost early %" : "") << '\n';
  char line[256];
  for (const LevelRow& r : rows) {
    std::snprintf(line, sizeof line,
                  "%5d  %-9s %6d  %5.1f   %6.1f %6.1f    %7.1f %7.1f    %3.0f %3.0f %3.0f"
                  "          %6d %6d %5d %6d",
                  r.level, r.bot.c_str(), r.games, 100 * r.winRate, r.medianTurns, r.p90Turns,
                  r.medianSeconds, r.p90Seconds, 100 * r.stars[0], 100 * r.stars[1],
                  100 * r.stars[2], r.fullColumn, r.fullBoard, r.outOfTime, r.earlyLosses);
    out << line;
    if (judged) {
      std::snprintf(line, sizeof line, "   %8.1f", r.judged ? 100.0 * r.provenLost / r.judged : 0);
      out << line;
      if (r.undecided) out << "  (" << r.undecided << " undecided)";
    }
    out << '\n';
  }
  out << "(turns, seconds and stars of the games won; early: lost within " << kEarlyLossTurns
      << " turns";
  if (judged) {
    out << "; deals lost early: every way of tapping loses within " << kFairTurns << " turns";
  }
  out << ")\n";
  if (!rows.empty() && rows.front().pace.spread) {
    std::snprintf(line, sizeof line,
                  "(a player's pace: %.1f s thinking a turn on average, spread log-normally)\n",
                  rows.front().pace.seconds);
    out << line;
  }
  if (gamesPerSecond > 0) {
    std::snprintf(line, sizeof line, "%.1f games a second\n", gamesPerSecond);
    out << line;
  }
}

void PrintJson(const std::vector<LevelRow>& rows, std::ostream& out) {
  for (const LevelRow& r : rows) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["bot"] = r.bot;
    if (r.pace.spread) j["think"] = r.pace.seconds;
    j["games"] = r.games;
    j["wins"] = r.wins;
    j["win_rate"] = r.winRate;
    j["median_turns"] = r.medianTurns;
    j["p90_turns"] = r.p90Turns;
    j["median_seconds"] = r.medianSeconds;
    j["p90_seconds"] = r.p90Seconds;
    j["stars"] = r.stars;
    j["losses"] = {
        {"full_column", r.fullColumn}, {"full_board", r.fullBoard}, {"out_of_time", r.outOfTime}};
    j["early_losses"] = r.earlyLosses;
    if (r.judged) {
      j["fairness"] = {
          {"judged", r.judged}, {"proven_lost", r.provenLost}, {"undecided", r.undecided}};
    }
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    for (const Sample& s : r.samples) {
      nlohmann::ordered_json game = {s.index,   s.seed,  s.won ? 1 : 0,   s.turns,
                                     s.seconds, s.stars, LossName(s.loss)};
      if (s.fair != Fairness::NotJudged) game.push_back(static_cast<int>(s.fair));
      games.push_back(std::move(game));
    }
    j["samples"] = std::move(games);
    out << j.dump() << '\n';
  }
}

bool ReadJsonRows(std::istream& in, const std::string& name, std::vector<LevelRow>* rows,
                  std::string* error) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = name + ":" + std::to_string(number) + ": ";
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      *error = where + "not a JSON object";
      return false;
    }
    try {
      LevelRow row;
      row.level = j.at("level").get<int>();
      row.bot = j.at("bot").get<std::string>();
      if (j.contains("think")) row.pace = PlayerPace(j.at("think").get<double>());
      for (const auto& g : j.at("samples")) {
        Sample s;
        s.level = row.level;
        s.index = g.at(0).get<int>();
        s.seed = g.at(1).get<std::uint64_t>();
        s.won = g.at(2).get<int>() != 0;
        s.turns = g.at(3).get<int>();
        s.seconds = g.at(4).get<double>();
        s.stars = g.at(5).get<int>();
        const std::string loss = g.at(6).get<std::string>();
        s.loss = loss == "full_column"   ? Loss::FullColumn
                 : loss == "full_board"  ? Loss::FullBoard
                 : loss == "out_of_time" ? Loss::OutOfTime
                                         : Loss::None;
        if (g.size() > 7) s.fair = static_cast<Fairness>(std::clamp(g.at(7).get<int>(), 0, 3));
        row.samples.push_back(s);
      }
      rows->push_back(std::move(row));
    } catch (const nlohmann::json::exception&) {
      *error = where + "needs level, bot and samples as pomelo sim --json writes them";
      return false;
    }
  }
  return true;
}

std::vector<LevelRow> MergeRows(const std::vector<LevelRow>& rows) {
  // Games of one bot at one pace join; another pace is another run.
  std::map<std::tuple<std::string, bool, double>, std::vector<Sample>> byRun;
  for (const LevelRow& r : rows) {
    auto& samples = byRun[{r.bot, r.pace.spread, r.pace.seconds}];
    samples.insert(samples.end(), r.samples.begin(), r.samples.end());
  }
  std::vector<LevelRow> merged;
  for (auto& [run, samples] : byRun) {
    const auto& [bot, spread, seconds] = run;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
      return std::tuple(a.level, a.index, a.seed) < std::tuple(b.level, b.index, b.seed);
    });
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [](const Sample& a, const Sample& b) {
                                return a.level == b.level && a.seed == b.seed;
                              }),
                  samples.end());
    for (LevelRow& r : Summarize(std::move(samples), BotFromName(bot).value_or(BotKind::Greedy),
                                 Pace{seconds, spread})) {
      r.bot = bot;
      merged.push_back(std::move(r));
    }
  }
  return merged;
}

}  // namespace sim
