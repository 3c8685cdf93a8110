/*
 * Plays batches of simulated games and turns them into one summary row a level, which can be
 * printed as a table or as JSON lines, read back and merged. ShardGames picks this run's slice of
 * the games, RunGames plays it, in forked workers when several jobs are asked for, and Summarize
 * groups the samples by level. ReadJsonRows checks the lines PrintJson wrote but fills in only
 * each row's level, bot, seed base, pace and samples. Its rows must go through MergeRows, which
 * summarizes the samples afresh, before their counts and rates mean anything.
 */
#include "sim/run.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "content/json_file.h"
#include "platform/core/printable.h"

namespace sim {

namespace {

// The seed depends only on the run's base, the level and the index, so a game starts alike
// whichever process or shard plays it. Seconds are rounded to the millisecond, as 12.34567 to
// 12.346, because WriteSample passes on three decimals: a game played in this process then gives
// the same value as one sent back by a worker.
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

// One line of nine numbers for each game, in the order ReadSample scans them; the two must change
// together. The enums travel as plain integers, which holds because a worker is a fork of the
// process that reads them.
void WriteSample(std::FILE* f, const Sample& s) {
  std::fprintf(f, "%d %d %llu %d %d %.3f %d %d %d\n", s.level, s.index,
               static_cast<unsigned long long>(s.seed), s.won ? 1 : 0, s.turns, s.seconds, s.stars,
               static_cast<int>(s.loss), static_cast<int>(s.fair));
}

// False at the end of the file and on a line with a field missing, which ends the reading of that
// worker's file. The sample may be partly overwritten by then, so it is to be used only after
// true.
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
  // Four sorted values average v[1] and v[2]; five take v[2].
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double P90(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Ranks count from 1: 15 values give 13.5, rounded up to rank 14, which is v[13].
  const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

// These names are also the JSON form of a loss, which LossFromName matches on the way back, so
// renaming one makes rows already written fail to read.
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

// The next line of `in` without its newline; false at the end. A line running past `most`
// bytes sets `tooLong` and is left unread beyond that.
bool ReadLine(std::istream& in, std::size_t most, std::string* line, bool* tooLong) {
  using Traits = std::istream::traits_type;
  line->clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return false;
  // `any` tells a last line without a newline from the end of the input: "a\nb" gives "a", then
  // "b", then false, while "a\n" gives "a" and then false.
  for (bool any = false;; any = true) {
    const Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) return any;
    if (Traits::to_char_type(c) == '\n') return true;
    // Tested before the byte is added, so a line of exactly `most` bytes still passes when its
    // newline follows. Memory for a line stays bounded however long the input runs on.
    if (line->size() == most) {
      *tooLong = true;
      return true;
    }
    line->push_back(Traits::to_char_type(c));
  }
}

// A value of a row as its message shows it: short, and safe on a terminal.
std::string Shown(const nlohmann::json& v) {
  constexpr std::size_t kMost = 40;
  // The replace handler puts a substitute character for invalid UTF-8, where dump would otherwise
  // throw while an error message is being built.
  std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMost) text = text.substr(0, kMost) + "...";
  return platform::Printable(text);
}

// `v` as a whole number from `least` to `most`; none for a fraction, a text, or a number out
// of range.
std::optional<std::int64_t> WholeIn(const nlohmann::json& v, std::int64_t least,
                                    std::int64_t most) {
  std::int64_t value = 0;
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    // Compared while still unsigned: a value past the signed 64-bit range would turn negative in
    // the cast below. A number written with a fraction part, even 3.0, is neither integer kind and
    // gives none.
    if (u > static_cast<std::uint64_t>(most)) return std::nullopt;
    value = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    value = v.get<std::int64_t>();
  } else {
    return std::nullopt;
  }
  if (value < least || value > most) return std::nullopt;
  return value;
}

std::string NotWhole(const std::string& field, const nlohmann::json& v, std::int64_t least,
                     std::int64_t most) {
  return field + " is " + Shown(v) + ", not a whole number from " + std::to_string(least) + " to " +
         std::to_string(most);
}

// Searches through LossName instead of keeping a second table of strings. A new kind of loss must
// be added to this list too, or its rows print but do not read back.
std::optional<Loss> LossFromName(const std::string& name) {
  for (const Loss loss : {Loss::None, Loss::FullColumn, Loss::FullBoard, Loss::OutOfTime}) {
    if (name == LossName(loss)) return loss;
  }
  return std::nullopt;
}

// The play clock at the frame cap, and a second for the drift of its float sum.
constexpr double kMostSeconds = static_cast<double>(kFrameCap) / 60 + 1;

// One game of a row, `[game, seed, won, turns, seconds, stars, loss]` as PrintJson writes it,
// and its deal's judgement after them when the run judged deals; empty when it reads as a game
// the simulator could have played, else what is wrong.
std::string ReadSampleJson(const nlohmann::json& g, const LevelRow& row, Sample* s) {
  if (!g.is_array() || g.size() < 7 || g.size() > 8) {
    return "is " + Shown(g) + ", not [game, seed, won, turns, seconds, stars, loss] (and the" +
           " deal's judgement after a --fairness run)";
  }
  constexpr std::int64_t kMostInt = std::numeric_limits<int>::max();
  const auto index = WholeIn(g[0], 0, kMostInt);
  if (!index) return NotWhole("game", g[0], 0, kMostInt);
  s->level = row.level;
  s->index = static_cast<int>(*index);
  if (!g[1].is_number_unsigned()) return "seed is " + Shown(g[1]) + ", not a whole number";
  s->seed = g[1].get<std::uint64_t>();
  // Games are bound to their row's seed base, so a seed edited by hand or a game moved from
  // another level or run is refused. A row merged from several bases has none to check against.
  if (row.seedBase && s->seed != GameSeed(*row.seedBase, row.level, s->index)) {
    return "seed " + std::to_string(s->seed) + " is not that of game " + std::to_string(s->index) +
           " of level " + std::to_string(row.level) + " seeded " + std::to_string(*row.seedBase);
  }
  const auto won = WholeIn(g[2], 0, 1);
  if (!won) return NotWhole("won", g[2], 0, 1);
  s->won = *won == 1;
  const auto turns = WholeIn(g[3], 0, kFrameCap);
  if (!turns) return NotWhole("turns", g[3], 0, kFrameCap);
  s->turns = static_cast<int>(*turns);
  // The type is tested first because get<double> throws on a value that is not a number.
  if (!g[4].is_number() || !std::isfinite(g[4].get<double>()) || g[4].get<double>() < 0 ||
      g[4].get<double>() > kMostSeconds) {
    return "seconds is " + Shown(g[4]) + ", not a number from 0 to " +
           std::to_string(static_cast<int>(kMostSeconds));
  }
  s->seconds = g[4].get<double>();
  // A win earns one to three stars, a loss none.
  const std::int64_t leastStars = s->won ? 1 : 0, mostStars = s->won ? 3 : 0;
  const auto stars = WholeIn(g[5], leastStars, mostStars);
  if (!stars) {
    return NotWhole(std::string("stars of a ") + (s->won ? "win" : "loss"), g[5], leastStars,
                    mostStars);
  }
  s->stars = static_cast<int>(*stars);
  const std::optional<Loss> loss =
      g[6].is_string() ? LossFromName(g[6].get<std::string>()) : std::nullopt;
  // The loss and the win flag must agree: "none" goes with a win and the other names with a loss.
  // A mismatch in either direction is refused.
  if (!loss || (*loss == Loss::None) != s->won) {
    return std::string("loss is ") + Shown(g[6]) + ", not " +
           (s->won ? "\"none\" for a win"
                   : "\"full_column\", \"full_board\" or \"out_of_time\" for a loss");
  }
  s->loss = *loss;
  if (g.size() == 8) {
    // A deal the bot won or lived through is open; only an early loss is searched.
    const auto open = static_cast<std::int64_t>(Fairness::Open);
    // A win may only carry Open, so its range is the single value from open to open; a loss may go
    // up to Undecided. The check leans on the numeric order of the Fairness values.
    const std::int64_t most = s->won ? open : static_cast<std::int64_t>(Fairness::Undecided);
    const auto fair = WholeIn(g[7], open, most);
    if (!fair)
      return NotWhole(std::string("deal of a ") + (s->won ? "win" : "loss"), g[7], open, most);
    s->fair = static_cast<Fairness>(*fair);
  }
  return "";
}

// `field` of a row, which must equal the count the row's games give.
std::string CountOf(const nlohmann::json& j, const char* field, int count) {
  // The range from count to count admits one value, and the empty optional from a wrong type or
  // another number never equals it.
  if (WholeIn(j, count, count) == count) return "";
  return std::string(field) + " is " + Shown(j) + ", but \"samples\" holds " +
         std::to_string(count);
}

// A row as PrintJson writes it: the level, bot, seed base and games are read, and the counts
// checked against the games; the rest is worked out again from the games. Empty when it reads,
// else what is wrong, naming the field.
std::string ReadRow(const nlohmann::json& j, LevelRow* row) {
  constexpr std::int64_t kMostInt = std::numeric_limits<int>::max();
  // The keys are looked for up front because reading a missing key from a const JSON object with
  // [] is undefined. "think" and "fairness" are optional and have their own contains checks.
  for (const char* key : {"level", "bot", "seed", "games", "wins", "early_losses", "samples"}) {
    if (!j.contains(key)) return std::string("no \"") + key + "\"; pomelo sim --json writes it";
  }
  const auto level = WholeIn(j["level"], 1, kMostInt);
  if (!level) return NotWhole("\"level\"", j["level"], 1, kMostInt);
  row->level = static_cast<int>(*level);
  const nlohmann::json& bot = j["bot"];
  if (!bot.is_string() || !BotFromName(bot.get<std::string>())) {
    return "\"bot\" is " + Shown(bot) + ", not \"random\", \"greedy\" or \"lookahead\"";
  }
  row->bot = bot.get<std::string>();
  const nlohmann::json& seed = j["seed"];
  if (seed.is_null()) {
    row->seedBase.reset();
  } else if (seed.is_number_unsigned()) {
    row->seedBase = seed.get<std::uint64_t>();
  } else {
    return "\"seed\" is " + Shown(seed) + ", not a whole number (or null for a mixed merge)";
  }
  // PrintJson writes "think" only for a pace with spread, so a row without it keeps the default
  // pace.
  if (j.contains("think")) {
    const nlohmann::json& think = j["think"];
    if (!think.is_number() ||
        !(think.get<double>() >= 0 && think.get<double>() <= kMostThinkSeconds)) {
      return "\"think\" is " + Shown(think) + ", not seconds from 0 to " +
             std::to_string(static_cast<int>(kMostThinkSeconds));
    }
    row->pace = PlayerPace(think.get<double>());
  }
  const nlohmann::json& games = j["samples"];
  if (!games.is_array()) return "\"samples\" is " + Shown(games) + ", not a list of games";
  int wins = 0, early = 0, judged = 0, lost = 0, undecided = 0;
  // The level and seed base must already be in the row here, since ReadSampleJson copies the one
  // and checks seeds against the other.
  for (std::size_t k = 0; k < games.size(); ++k) {
    Sample s;
    if (std::string why = ReadSampleJson(games[k], *row, &s); !why.empty()) {
      return "\"samples\"[" + std::to_string(k) + "]: " + why;
    }
    // Either all games of a row are judged or none is; each later game is held against the first
    // one. Otherwise the judged count would cover just part of the row without saying so.
    if (k > 0 && (s.fair == Fairness::NotJudged) != (row->samples[0].fair == Fairness::NotJudged)) {
      return "\"samples\"[" + std::to_string(k) + "]: " +
             (s.fair == Fairness::NotJudged ? "no deal's judgement, where the first game has one"
                                            : "a deal's judgement, where the first game has none");
    }
    wins += s.won;
    early += !s.won && s.turns <= kEarlyLossTurns;
    judged += s.fair != Fairness::NotJudged;
    lost += s.fair == Fairness::Lost;
    undecided += s.fair == Fairness::Undecided;
    row->samples.push_back(s);
  }
  // Tallied with the same conditions as in Summarize, so a row that lost games or had a count
  // edited no longer adds up. Rates and medians in the JSON are not compared.
  for (const auto& [field, count] : {std::pair{"games", static_cast<int>(games.size())},
                                     {"wins", wins},
                                     {"early_losses", early}}) {
    if (std::string why = CountOf(j[field], (std::string("\"") + field + "\"").c_str(), count);
        !why.empty()) {
      return why;
    }
  }
  // The judged deals' counts, there when the run judged them.
  if (j.contains("fairness") != (judged > 0)) {
    return judged ? "no \"fairness\", but \"samples\" holds judged deals"
                  : "\"fairness\", but \"samples\" holds no judged deal";
  }
  if (judged) {
    const nlohmann::json& fair = j["fairness"];
    if (!fair.is_object()) return "\"fairness\" is " + Shown(fair) + ", not an object";
    for (const auto& [field, count] :
         {std::pair{"judged", judged}, {"proven_lost", lost}, {"undecided", undecided}}) {
      const std::string name = std::string("\"fairness\".") + field;
      if (!fair.contains(field)) return "no " + name + "; pomelo sim --json writes it";
      if (std::string why = CountOf(fair[field], name.c_str(), count); !why.empty()) return why;
    }
  }
  return "";
}

// Gives text such as "a run of the greedy bot seeded 7 thinking 1.5 s"; the pace is left out when
// it has no spread.
std::string RunName(const std::string& bot, const std::optional<std::uint64_t>& seedBase,
                    const Pace& pace) {
  std::string name =
      "a run of the " + bot + " bot " +
      (seedBase ? "seeded " + std::to_string(*seedBase) : std::string("of mixed seed bases"));
  if (pace.spread) {
    char think[32];
    std::snprintf(think, sizeof think, " thinking %g s", pace.seconds);
    name += think;
  }
  return name;
}

std::string OtherRun(const LevelRow& row, const RunOrigin& first) {
  return RunName(row.bot, row.seedBase, row.pace) + ", but " + first.where + " is " +
         RunName(first.bot, first.seedBase, first.pace) +
         "; --mixed merges runs of other bots, seed bases or paces";
}

}  // namespace

// Numbers all games of the run in one line, level after level, and keeps the half-open slice from
// begin_ to end_ for this shard. Shards count from 1; one out of range is clamped, and fewer than
// one shard counts as one.
ShardGames::ShardGames(const RunOptions& o)
    : levels_(o.levels),
      games_(static_cast<std::uint64_t>(std::max(o.games, 0))),
      total_(games_ * levels_.size()) {
  const auto n = static_cast<std::uint64_t>(std::max(o.shards, 1));
  const auto i = static_cast<std::uint64_t>(std::clamp(o.shard, 1, std::max(o.shards, 1)) - 1);
  // total * i / n without the product, which can pass 64 bits.
  const auto cut = [&](std::uint64_t k) { return total_ / n * k + total_ % n * k / n; };
  begin_ = cut(i);
  end_ = cut(i + 1);
}

// k counts from 0 within the shard and must be below its size. With 10 games a level, game 23 of
// the whole run is index 3 of the third level in the list. A run of no games has an empty slice,
// so the division by zero never comes up.
std::pair<int, int> ShardGames::operator[](std::uint64_t k) const {
  const std::uint64_t at = begin_ + k;
  return {levels_[static_cast<std::size_t>(at / games_)], static_cast<int>(at % games_)};
}

std::vector<Sample> RunGames(const content::GameAssets& assets, const RunOptions& o) {
  const ShardGames games(o);
  std::vector<Sample> samples;
  // No more workers than games, and at least one even for an empty shard, which then goes through
  // the loop below without playing.
  const int jobs =
      static_cast<int>(std::clamp<std::uint64_t>(static_cast<std::uint64_t>(std::max(o.jobs, 1)), 1,
                                                 std::max<std::uint64_t>(games.size(), 1)));
  if (jobs == 1) {
    for (std::uint64_t k = 0; k < games.size(); ++k) {
      const auto [level, index] = games[k];
      samples.push_back(Play(assets, o, level, index));
    }
    return samples;
  }
  // Each worker plays every jobs-th game into a file of its own; the games need nothing from
  // each other, and a process apiece keeps the game's scene-wide instances apart.
  std::vector<std::FILE*> files;
  std::vector<pid_t> workers;
  // Output still buffered would be copied into each child by fork, so it is written out first.
  std::fflush(nullptr);
  const pid_t parent = getpid();
  for (int w = 0; w < jobs; ++w) {
    // Opened before the fork so that parent and child hold the same open file; it has no name to
    // pass around and vanishes when closed.
    std::FILE* f = std::tmpfile();
    // Failing to get a file or a process only stops the starting of workers. Those already running
    // go on, and the games of the rest are played by the loop at the end.
    if (!f) break;
    const pid_t pid = fork();
    if (pid == 0) {
      // A run stopped by a signal, or killed, takes its workers with it: left to themselves
      // they would play on for minutes with nobody to read their games.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The death signal covers only a parent that dies after prctl. If it died between fork and
      // prctl, the child already has another parent, and this comparison catches that.
      if (getppid() != parent) _exit(1);
      // With 4 jobs, worker 1 plays games 1, 5, 9 and so on. Striding spreads a level whose games
      // run long over the workers instead of giving it all to one.
      for (auto k = static_cast<std::uint64_t>(w); k < games.size();
           k += static_cast<std::uint64_t>(jobs)) {
        const auto [level, index] = games[k];
        WriteSample(f, Play(assets, o, level, index));
      }
      // _exit does not flush stdio, so without this the last buffered samples would be lost. It is
      // used instead of exit so that the child does not run the exit handlers it inherited from
      // the parent.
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
  for (std::size_t w = 0; w < workers.size(); ++w) {
    int status = 0;
    // The wait comes before the reading, as the file is complete only once its worker has ended.
    // The exit status is not looked at: the samples that arrived decide which games are still to
    // be played.
    waitpid(workers[w], &status, 0);
    // The file position is shared with the child, which left it at the end of what it wrote.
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
  for (std::uint64_t k = 0; k < games.size(); ++k) {
    const auto [level, index] = games[k];
    // Walks the sorted samples and the games side by side, which relies on the games coming in
    // rising level and index order. If game 1 is missing, the next sample is that of game 2; it is
    // neither smaller nor equal, so game 1 is played here and `next` stays put for game 2.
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

// Sorts its own copy of the samples, cuts it into a row for each level and then tallies each row.
// Only levels with at least one sample get a row. The bot, seed base and pace are stamped on all
// rows alike, so the samples must come from one run.
std::vector<LevelRow> Summarize(std::vector<Sample> samples, BotKind bot,
                                std::optional<std::uint64_t> seedBase, const Pace& pace) {
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    return std::pair(a.level, a.index) < std::pair(b.level, b.index);
  });
  std::vector<LevelRow> rows;
  for (const Sample& s : samples) {
    // Comparing with the last row is enough because the sort has put a level's samples together.
    if (rows.empty() || rows.back().level != s.level) {
      rows.emplace_back().level = s.level;
      rows.back().bot = std::string(BotName(bot));
      rows.back().seedBase = seedBase;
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
      // Losses stop here, so turns, seconds and stars describe won games only. A level without a
      // win gets 0 for its medians and percentiles.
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
      // A share of the wins, not of the games: 40 games with 20 wins, 5 of them at three stars,
      // give a win rate of 0.5 and stars[2] of 0.25.
      row.stars[i] = row.wins ? static_cast<double>(stars[i]) / row.wins : 0;
    }
  }
  return rows;
}

void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out, double gamesPerSecond) {
  // One judged row adds the fairness column to the whole table; a row with no judged deals then
  // shows 0 in it.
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
  // A rate of zero or less leaves the speed line out.
  if (gamesPerSecond > 0) {
    std::snprintf(line, sizeof line, "%.1f games a second\n", gamesPerSecond);
    out << line;
  }
}

// One object a line, which is what ReadJsonRows expects; its keys keep the order they are set in
// here. A missing seed base is written as null, not left out, as ReadRow insists on the key.
void PrintJson(const std::vector<LevelRow>& rows, std::ostream& out) {
  for (const LevelRow& r : rows) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["bot"] = r.bot;
    j["seed"] = r.seedBase ? nlohmann::ordered_json(*r.seedBase) : nlohmann::ordered_json();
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
      // The eighth element appears only for a judged deal, and the reader tells judged from
      // unjudged games by the array's length.
      if (s.fair != Fairness::NotJudged) game.push_back(static_cast<int>(s.fair));
      games.push_back(std::move(game));
    }
    j["samples"] = std::move(games);
    out << j.dump() << '\n';
  }
}

// Rows are appended as their lines pass, so after false `rows` may already hold those of earlier
// lines. With `run` null, rows of different bots, seed bases or paces may stand together.
// Otherwise all must match the origin in *run, which a caller can carry from one input to the
// next.
bool ReadJsonRows(std::istream& in, const std::string& name, std::vector<LevelRow>* rows,
                  std::string* error, std::optional<RunOrigin>* run) {
  const std::string file = platform::Printable(name);
  int number = 0;
  std::string line;
  for (bool tooLong = false; ReadLine(in, kMostJsonLine, &line, &tooLong);) {
    ++number;
    const std::string where = file + ":" + std::to_string(number);
    if (tooLong) {
      *error = where + ": a line longer than " + std::to_string(kMostJsonLine >> 20) +
               " MiB; pomelo sim --json writes a level's games on a line, so play more shards";
      return false;
    }
    // Blank lines are skipped but counted, so the line numbers in errors match the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The loaders' parser: a key given twice or a NUL byte is refused, not read as the last.
    nlohmann::json j;
    if (!content::ParseJsonText(line, where, &j, error)) return false;
    if (!j.is_object()) {
      *error = where + ": not a JSON object";
      return false;
    }
    LevelRow row;
    std::string why = ReadRow(j, &row);
    // The origin comes from the first row that read without fault, and that row then trivially
    // matches itself in the test below.
    if (why.empty() && run && !*run) *run = RunOrigin{row.bot, row.seedBase, row.pace, where};
    if (why.empty() && run &&
        (row.bot != (*run)->bot || row.seedBase != (*run)->seedBase || row.pace != (*run)->pace)) {
      why = OtherRun(row, **run);
    }
    if (!why.empty()) {
      *error = where;
      error->append(": ").append(why);
      return false;
    }
    rows->push_back(std::move(row));
  }
  return true;
}

std::vector<LevelRow> MergeRows(const std::vector<LevelRow>& rows) {
  // Games of one bot at one pace join; another pace is another run.
  using Run = std::tuple<std::string, bool, double>;
  std::map<Run, std::vector<Sample>> byRun;
  // Kept for each run and level, since rows of one run may come from different seed bases at one
  // level and agree at another.
  std::map<std::pair<Run, int>, std::optional<std::uint64_t>> seedBases;
  for (const LevelRow& r : rows) {
    const Run run{r.bot, r.pace.spread, r.pace.seconds};
    auto& samples = byRun[run];
    samples.insert(samples.end(), r.samples.begin(), r.samples.end());
    // The first row of a run and level sets the base and a differing one clears it: 7 and 7 stay
    // 7, while 7 and 9 become none. Once cleared it stays so, even if a later row has 7 again.
    const auto [base, first] = seedBases.try_emplace({run, r.level}, r.seedBase);
    if (!first && base->second != r.seedBase) base->second.reset();
  }
  std::vector<LevelRow> merged;
  for (auto& [run, samples] : byRun) {
    const auto& [bot, spread, seconds] = run;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
      // The seed is part of the order because runs from two seed bases both have a game 0. Copies
      // of the same game, as from overlapping inputs, land next to each other, where unique drops
      // all but one.
      return std::tuple(a.level, a.index, a.seed) < std::tuple(b.level, b.index, b.seed);
    });
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [](const Sample& a, const Sample& b) {
                                return a.level == b.level && a.seed == b.seed;
                              }),
                  samples.end());
    for (LevelRow& r : Summarize(std::move(samples), BotFromName(bot).value_or(BotKind::Greedy),
                                 std::nullopt, Pace{seconds, spread})) {
      // Summarize takes a BotKind, and a name BotFromName does not know falls back to Greedy
      // there. Putting the original name back keeps such a row from being shown under the wrong
      // bot.
      r.bot = bot;
      r.seedBase = seedBases.at({run, r.level});
      merged.push_back(std::move(r));
    }
  }
  return merged;
}

}  // namespace sim
