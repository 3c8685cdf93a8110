/*
 * Turns a command line into one simulator run and its exit status. RunSim takes the mode from the
 * first word, ParseArgs fills one SimArgs from the rest, and control passes to Merge, Record,
 * Check or Grade, or stays in RunSim to play bots and print their tables. Results go to `out` and
 * complaints to `err`; status 2 stands for a run refused over its arguments or input, 1 for a
 * replay, grade or plot that failed. ValidateLevels is a separate entry that judges a folder's
 * theme and level files one by one, with its own status rule.
 */
#include "sim/sim_cli.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "content/game_assets.h"
#include "content/level_loader.h"
#include "content/theme_loader.h"
#include "platform/core/file_read.h"
#include "platform/core/printable.h"
#include "sim/grade.h"
#include "sim/plot.h"
#include "sim/replay.h"
#include "sim/run.h"
#include "sim/shard_env.h"

namespace sim {

namespace {

// The number must fill the whole string: "12x", " 12", "+12", an empty string and a value too
// large for T all fail. "12x" still leaves 12 in `out`, so a caller must not use the value after
// false.
template <typename T>
bool Whole(const std::string& s, T* out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && end == s.data() + s.size();
}

// sysconf gives -1 when it cannot tell; falling back to 1 keeps the default worker count and the
// cap built on it above zero.
int Cores() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

// Workers past a few a core only queue for the cores and hold memory each.
constexpr int kJobsPerCore = 4;

// "all", "N" or "A-B", within 1..count.
bool ParseLevels(const std::string& s, int count, std::vector<int>* levels) {
  // "all" keeps these bounds, and a single number sets both ends, so "4" becomes 4 to 4. "-3" and
  // "3-" fail because the half beside the dash is empty.
  int first = 1, last = count;
  if (s != "all") {
    const auto dash = s.find('-');
    if (dash == std::string::npos) {
      if (!Whole(s, &first)) return false;
      last = first;
    } else if (!Whole(s.substr(0, dash), &first) || !Whole(s.substr(dash + 1), &last)) {
      return false;
    }
  }
  // With first <= last also required, one bound on each end keeps the whole range inside the set.
  // "5-3" stops here, and so does "all" for an empty set, where last is 0.
  if (first < 1 || last > count || first > last) return false;
  levels->clear();
  for (int l = first; l <= last; ++l) levels->push_back(l);
  return true;
}

// One set of arguments serves every mode, each reading the fields it needs. `levels` stays text
// until the assets are loaded, because its upper bound is the number of levels found; only then is
// `run.levels` filled.
struct SimArgs {
  std::string levels = "all";
  std::filesystem::path assets = content::DefaultAssetsDir();
  RunOptions run;
  bool json = false;
  bool mixed = false;  // merge: rows of other bots or seed bases may join
  std::optional<std::filesystem::path> plot;
  std::optional<std::filesystem::path> out;  // record: where the replays go
  std::vector<std::string> files;            // merge
  bool autoShard = false;                    // --shard auto
  int shardsFlag = 0;                        // --shards N
};

// Returns the message for the first bad argument, or an empty string. `from` skips the mode word.
// A value option given twice keeps its last value.
std::string ParseArgs(const std::vector<std::string>& args, std::size_t from, SimArgs* a) {
  a->run.jobs = Cores();
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (k == "--json" || k == "--mixed") {
      (k == "--json" ? a->json : a->mixed) = true;
      continue;
    }
    if (k == "--fairness") {
      a->run.fairness = true;
      continue;
    }
    // Anything without two leading dashes is taken as a file, even "-x"; RunSim refuses files in
    // every mode but merge.
    if (k.rfind("--", 0) != 0) {
      a->files.push_back(k);
      continue;
    }
    // Options without a value were handled above, so from here each one consumes the next argument
    // whatever it looks like: "--out --json" names a folder "--json".
    if (i + 1 >= args.size()) return k + " needs a value";
    const std::string& v = args[++i];
    if (k == "--levels") {
      a->levels = v;
    } else if (k == "--assets") {
      a->assets = v;
    } else if (k == "--games") {
      if (!Whole(v, &a->run.games) || a->run.games < 1)
        return "--games needs a number of 1 or more";
    } else if (k == "--bot") {
      const auto bot = BotFromName(v);
      if (!bot) return "--bot needs random, greedy or lookahead";
      a->run.bot = *bot;
    } else if (k == "--seed") {
      // The seed is unsigned, and from_chars accepts no minus sign for an unsigned type, so "-1"
      // is refused rather than wrapped to a huge seed.
      if (!Whole(v, &a->run.seed)) return "--seed needs a whole number of 0 or more";
    } else if (k == "--jobs") {
      if (!Whole(v, &a->run.jobs) || a->run.jobs < 1) return "--jobs needs a number of 1 or more";
    } else if (k == "--shard" && v == "auto") {
      // This test has to come before the I/N branch below, which would refuse "auto" for having no
      // slash.
      a->autoShard = true;
    } else if (k == "--shards") {
      if (!Whole(v, &a->shardsFlag) || a->shardsFlag < 1) {
        return "--shards needs a number of 1 or more";
      }
    } else if (k == "--shard") {
      const auto slash = v.find('/');
      if (slash == std::string::npos || !Whole(v.substr(0, slash), &a->run.shard) ||
          !Whole(v.substr(slash + 1), &a->run.shards) || a->run.shards < 1 || a->run.shard < 1 ||
          a->run.shard > a->run.shards) {
        return "--shard needs I/N with 1 <= I <= N, such as 2/8";
      }
    } else if (k == "--think") {
      char* end = nullptr;
      const double seconds = std::strtod(v.c_str(), &end);
      // `end` must reach the end of the text, so "1.5s" fails. The range test is negated as a
      // whole because strtod also reads "nan", which compares false with everything and would slip
      // past separate < and > tests.
      if (v.empty() || end != v.c_str() + v.size() ||
          !(seconds >= 0 && seconds <= kMostThinkSeconds)) {
        return "--think needs seconds from 0 to " +
               std::to_string(static_cast<int>(kMostThinkSeconds)) + ", such as 1.5";
      }
      a->run.pace = PlayerPace(seconds);
    } else if (k == "--plot") {
      a->plot = v;
    } else if (k == "--out") {
      a->out = v;
    } else {
      return "unknown option \"" + k + "\"";
    }
  }
  // Resolved after the loop so that --shards may stand before or after --shard auto. The
  // environment's answer replaces any I/N that was also given.
  if (a->autoShard) {
    return ShardFromEnvironment([](const char* name) { return std::getenv(name); }, a->shardsFlag,
                                &a->run.shard, &a->run.shards);
  }
  return "";
}

// Joins the rows of all files before printing anything, so a file that cannot be read or fails its
// checks ends the merge with no partial table.
int Merge(const SimArgs& a, std::ostream& out, std::ostream& err) {
  if (a.files.empty()) {
    err << "pomelo: sim merge needs the JSON files of the shards\n";
    return 2;
  }
  std::string error;
  // The plot path is tried first, so a bad one is reported before the files are read and the table
  // printed.
  if (a.plot && !CanWritePlot(*a.plot, &error)) {
    err << "pomelo: " << error << '\n';
    return 2;
  }
  std::vector<LevelRow> rows;
  std::optional<RunOrigin> run;
  for (const std::string& name : a.files) {
    if (!platform::IsReadableRegularFile(name, &error)) {
      err << "pomelo: " << platform::Printable(name) << ": " << platform::Printable(error) << '\n';
      return 2;
    }
    std::ifstream in(name);
    // `run` lives outside the loop: the first row read sets the origin, and rows of later files
    // are held to it too. Passing null for --mixed turns that comparison off.
    if (!ReadJsonRows(in, name, &rows, &error, a.mixed ? nullptr : &run)) {
      err << "pomelo: " << error << '\n';
      return 2;
    }
  }
  const std::vector<LevelRow> merged = MergeRows(rows);
  if (a.json) {
    PrintJson(merged, out);
  } else {
    PrintTable(merged, out, 0);
  }
  // The plot marks the star limits and design notes of the level set the rows were played on,
  // when it can be read.
  const content::LevelsResult levels =
      a.plot ? content::LoadLevels(a.assets / "levels") : content::LevelsResult{};
  if (a.plot && !WritePlot(merged, levels.levels, *a.plot, &error)) {
    err << "pomelo: " << platform::Printable(error) << '\n';
    return 1;
  }
  return 0;
}

// A level whose replay cannot be recorded is reported and counted, and the rest still get their
// turn; a single failure makes the status 1.
int Record(const SimArgs& a, const content::GameAssets& assets, const std::vector<int>& levels,
           std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir = a.out.value_or(a.assets / "replays");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int failed = 0;
  for (const int level : levels) {
    std::string error;
    if (RecordReplay(assets, level, dir, a.assets / "levels", a.run.seed, 200, &error)) {
      out << "level " << level << ": " << TapsFile(dir, level).string() << '\n';
    } else {
      err << "pomelo: " << error << '\n';
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

int Check(const SimArgs& a, const content::GameAssets& assets, const std::vector<int>& levels,
          std::ostream& out) {
  const std::filesystem::path dir = a.out.value_or(a.assets / "replays");
  int failed = 0;
  for (const int level : levels) {
    // An empty string means the replay held. Otherwise the text is the whole line to print, so it
    // goes out without a level prefix added here.
    const std::string why = CheckReplay(assets, level, dir, a.assets / "levels");
    out << (why.empty() ? "level " + std::to_string(level) + ": OK" : why) << '\n';
    failed += !why.empty();
  }
  return failed ? 1 : 0;
}

// Hands over only levels, games, seed, jobs and fairness; --bot, --think and --shard have no
// effect on a grade. One level with a miss is enough for status 1.
int Grade(const SimArgs& a, const content::GameAssets& assets, std::ostream& out) {
  GradeOptions o;
  o.levels = a.run.levels;
  o.games = a.run.games;
  o.seed = a.run.seed;
  o.jobs = a.run.jobs;
  o.fairness = a.run.fairness;
  const std::vector<LevelGrade> grades = GradeLevels(assets, o);
  PrintGrades(grades, o, out);
  return std::all_of(grades.begin(), grades.end(),
                     [](const LevelGrade& g) { return g.misses.empty(); })
             ? 0
             : 1;
}

}  // namespace

std::string SimUsage() {
  return R"(usage: pomelo sim [options]          play levels headless with a bot, print a table
       pomelo sim merge FILES [--json] [--mixed]
                                         join the --json rows of shards into one table
       pomelo sim record [options]       find and write each level's winning replay
       pomelo sim check [options]        play each level's replay, naming any that diverged
       pomelo sim grade [options]        judge each level against the curve, star and
                                         fairness targets with the look-ahead bot at its own
                                         pace and at a player's 1.0 and 2.0 s; exit 1 on a miss

  --levels L       a level number, a range A-B, or all (default all)
  --assets DIR     read levels and theme from DIR (replays go to DIR/replays)
  --games N        games per level (default 100)
  --bot B          random, greedy (the default) or lookahead
  --seed S         seed base: game i of level l always plays the same seed (default 1)
  --jobs J         worker processes (default: the machine's cores; at most 4 a core)
  --shard I/N      play only shard I of N of the (level, game) pairs
  --shard auto     the shard from a Kubernetes Indexed Job (JOB_COMPLETION_INDEX, with
                   --shards N) or a Slurm job array (SLURM_ARRAY_TASK_ID and _COUNT)
  --shards N       the shard count for --shard auto in a Kubernetes Indexed Job
  --think SECONDS  a player's pace: wait that long on average (a seeded log-normal spread)
                   before each tap, in place of the bots' steady 0.4 s
  --fairness       search the first turns of each deal the bot lost early, and give the
                   share of deals lost whatever is tapped
  --json           one JSON object a line, a line a level, for merge
  --mixed          merge: join runs of other bots or seed bases (refused without it)
  --plot FILE.png  play every bot and draw win rate (with its margin) and median seconds per
                   level, with the star limits and the hard and rest levels marked
  --out DIR        record and check: the replay folder (default DIR/replays of --assets)
)";
}

int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::size_t from = 0;
  std::string mode = "play";
  if (!args.empty() &&
      (args[0] == "merge" || args[0] == "record" || args[0] == "check" || args[0] == "grade")) {
    mode = args[0];
    from = 1;
  }
  // Looked for before parsing, so --help works beside arguments that would be refused, in every
  // mode.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << SimUsage();
    return 0;
  }
  SimArgs a;
  if (const std::string error = ParseArgs(args, from, &a); !error.empty()) {
    err << "pomelo: sim: " << error << "\n\n" << SimUsage();
    return 2;
  }
  // Merge leaves before the assets are loaded, so shard rows can be joined on a machine without
  // them. It is also the one mode that takes file names, hence the check after it.
  if (mode == "merge") return Merge(a, out, err);
  if (!a.files.empty()) {
    err << "pomelo: sim: unexpected \"" << a.files[0] << "\"\n\n" << SimUsage();
    return 2;
  }
  content::AssetsResult loaded = content::LoadGameAssets(a.assets);
  if (!loaded.assets) {
    err << "pomelo: " << loaded.error << '\n';
    return 2;
  }
  const content::GameAssets& assets = *loaded.assets;
  const int count = static_cast<int>(assets.levels.size());
  if (!ParseLevels(a.levels, count, &a.run.levels)) {
    err << "pomelo: sim: --levels needs all, N or A-B within 1 to " << count << '\n';
    return 2;
  }
  if (mode == "record") return Record(a, assets, a.run.levels, out, err);
  if (mode == "check") return Check(a, assets, a.run.levels, out);
  if (mode == "grade") return Grade(a, assets, out);

  // On 8 cores the cap is 32, so --jobs 100 warns and plays on 32. The run goes on, as the worker
  // count does not change the samples or their order.
  if (const int most = kJobsPerCore * Cores(); a.run.jobs > most) {
    err << "pomelo: sim: --jobs " << a.run.jobs << " is more than " << kJobsPerCore
        << " workers a core on this machine's " << Cores() << " cores; playing on " << most << '\n';
    a.run.jobs = most;
  }
  // More shards than games must leave some empty: 3 games in 5 shards leave at least two with
  // nothing. That is status 0, so such a task in a batch does not count as failed.
  if (const ShardGames games(a.run); games.empty()) {
    err << "pomelo: sim: shard " << a.run.shard << '/' << a.run.shards << " holds none of the "
        << games.total() << " games of the run; nothing to play\n";
    return 0;
  }
  std::string error;
  if (a.plot && !CanWritePlot(*a.plot, &error)) {
    err << "pomelo: " << error << '\n';
    return 2;
  }
  // --plot compares all three bots, so it overrides --bot. Each plays the same levels, shard and
  // seed base, which gives them the same game seeds.
  std::vector<BotKind> bots{a.run.bot};
  if (a.plot) bots = {BotKind::Random, BotKind::Greedy, BotKind::Lookahead};
  std::vector<LevelRow> all;
  for (const BotKind bot : bots) {
    RunOptions run = a.run;
    run.bot = bot;
    const auto start = std::chrono::steady_clock::now();
    std::vector<LevelRow> rows = Summarize(RunGames(assets, run), bot, run.seed, run.pace);
    // The clock covers summarizing as well as playing, so the printed rate is slightly below pure
    // play speed.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::size_t games = 0;
    for (const LevelRow& r : rows) games += r.samples.size();
    if (a.json) {
      PrintJson(rows, out);
    } else {
      // A rate of 0 makes PrintTable leave it out, which also avoids dividing by a clock reading
      // of zero.
      PrintTable(rows, out, wall > 0 ? static_cast<double>(games) / wall : 0);
    }
    all.insert(all.end(), rows.begin(), rows.end());
  }
  // Drawn once from the rows of all bots. The tables are already out by now, so a failed plot
  // costs the status but not the results.
  if (a.plot && !WritePlot(all, assets.levels, *a.plot, &error)) {
    err << "pomelo: " << platform::Printable(error) << '\n';
    return 1;
  }
  return 0;
}

// Gives each file a verdict line and returns 2 if the theme or any level was refused, or if levels
// could not be played. Missed grade targets are only warnings and leave the status at 0.
int ValidateLevels(const std::filesystem::path& dir, std::ostream& out, std::ostream& err,
                   int games, int jobs, std::uint64_t seed) {
  // An assets folder holds its levels in levels/ and its theme beside them.
  std::error_code ec;
  // A path ending in a slash has no filename, and its parent_path merely drops the slash. Without
  // this, "assets/levels/" would have the theme looked for inside levels/ instead of in assets/.
  const std::filesystem::path folder = dir.has_filename() ? dir : dir.parent_path();
  const bool isAssets = std::filesystem::is_directory(folder / "levels", ec);
  const std::filesystem::path levelsDir = isAssets ? folder / "levels" : folder;
  const std::filesystem::path themeFile = (isAssets ? folder : folder.parent_path()) / "theme.json";
  bool failed = false;

  // The folder's theme is one more file with a line of its own; the levels play with it when
  // it is good, else with the game's own, so a bad theme hides no level's verdict.
  std::optional<content::ThemeResult> theme;
  if (std::filesystem::exists(themeFile, ec)) {
    theme = content::LoadTheme(themeFile);
    if (theme->ok()) {
      out << "theme.json: OK\n";
    } else {
      out << "theme.json: refused: " << theme->error << '\n';
      failed = true;
    }
  }
  if (!theme || !theme->ok()) {
    theme = content::LoadTheme(content::DefaultAssetsDir() / "theme.json");
  }
  // Reached with a bad theme only when the fallback failed too. The levels are still read and
  // refused on their own merits, but `grade.levels` stays empty.
  if (!theme->ok()) err << "pomelo: " << theme->error << "; no level is played\n";

  std::string error;
  const std::vector<content::LevelFileResult> files = content::LoadEachLevel(levelsDir, &error);
  if (files.empty()) {
    err << "pomelo: " << error << '\n';
    return 2;
  }
  // The good levels play where they stand in the set; a refused one leaves its place to a
  // good one, which nothing plays there.
  content::GameAssets assets;
  GradeOptions grade;
  grade.games = games;
  grade.seed = seed;
  grade.jobs = jobs > 0 ? jobs : Cores();
  const auto good = std::find_if(files.begin(), files.end(),
                                 [](const auto& file) { return file.refusal.empty(); });
  // Level numbers are positions in `files`, so each file must fill one slot. With the second of
  // three refused, the slots hold 1, a copy of 1, and 3, and `grade.levels` is {1, 3}. If none is
  // good, nothing is added and nothing is played.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].refusal.empty()) {
      assets.levels.push_back(files[i].level);
      if (theme->ok()) grade.levels.push_back(static_cast<int>(i) + 1);
    } else {
      if (good != files.end()) assets.levels.push_back(good->level);
      failed = true;
    }
  }
  std::vector<LevelGrade> grades;
  if (!grade.levels.empty()) {
    assets.theme = theme->theme;
    content::LayOutSprites(assets);
    grades = GradeLevels(assets, grade);
  }
  // `grades` has entries for played levels only, so `next` moves on just when one is used: with
  // file 2 refused, file 3 takes grades[1]. This relies on GradeLevels keeping the order of
  // `grade.levels`.
  std::size_t next = 0;
  for (const content::LevelFileResult& file : files) {
    const std::string name = file.file.filename().string();
    if (!file.refusal.empty()) {
      out << name << ": refused: " << file.refusal << '\n';
    } else if (!theme->ok()) {
      out << name << ": OK as read, not played\n";
      // A level that was read but not played has no full verdict, so the status must not report
      // success.
      failed = true;
    } else {
      const LevelGrade& g = grades.at(next++);
      out << name << ": OK (level " << g.level << "), " << GradeLine(g, grade);
      for (const std::string& warning : g.misses) out << "; warning: " << warning;
      out << '\n';
    }
  }
  return failed ? 2 : 0;
}

}  // namespace sim
