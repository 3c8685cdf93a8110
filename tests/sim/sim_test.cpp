/*
 * Drives the simulator through its functions, through its command line inside this process, and in
 * one test through the built program under GNU parallel. Games come out as samples, Summarize
 * turns them into rows, and rows are printed as a table, written as JSON lines, read back, merged
 * or plotted; many tests compare the two ends of such a path. Others spoil one input at a time, a
 * JSON row or a level file, and check that the message names the place. The exit codes expected
 * are 0 for success, 1 for a replay that no longer matches and 2 for refused input.
 */
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>

#include "content/game_assets.h"
#include "platform/render/png_writer.h"
#include "sim/plot.h"
#include "sim/replay.h"
#include "sim/run.h"
#include "sim/sim_cli.h"

namespace sim {
namespace {

const std::filesystem::path kAssets = POMELO_ASSETS_DIR;

// The shipped assets are read once and shared by reference, so a test that needs other content
// edits files in a scratch folder and loads those instead.
const content::GameAssets& Shipped() {
  static const content::AssetsResult loaded = content::LoadGameAssets(kAssets);
  EXPECT_TRUE(loaded.assets) << loaded.error;
  return *loaded.assets;
}

// Comparing the printed text checks all the figures a user sees in one go.
std::string Table(const std::vector<LevelRow>& rows) {
  std::ostringstream out;
  PrintTable(rows, out, 0);
  return out.str();
}

// A scratch folder, gone with the test.
struct Scratch {
  std::filesystem::path dir;
  explicit Scratch(const std::string& name)
      : dir(std::filesystem::temp_directory_path() /
            ("pomelo_sim_" + name + "_" + std::to_string(::getpid()))) {
    // The process id in the name keeps test programs running side by side apart; what an earlier
    // process with the same id left behind is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Runs on a failed ASSERT too, since that only returns from the test's function.
  ~Scratch() { std::filesystem::remove_all(dir); }
};

RunOptions SmallRun() {
  RunOptions o;
  // Three levels of three games make 9 samples, in level order, so the first sample is the
  // tutorial's.
  o.levels = {1, 6, 21};
  o.games = 3;
  o.seed = 7;
  return o;
}

TEST(SimTest, TheSameSeedsGiveTheSameGamesAcrossRunsAndWorkerCounts) {
  RunOptions o = SmallRun();
  const std::vector<Sample> once = RunGames(Shipped(), o);
  ASSERT_EQ(once.size(), 9u);
  EXPECT_EQ(RunGames(Shipped(), o), once);
  o.jobs = 3;
  EXPECT_EQ(RunGames(Shipped(), o), once);
  // The tutorial level wins in its two scripted turns whatever the bot.
  EXPECT_TRUE(once[0].won);
  EXPECT_EQ(once[0].turns, 2);
  // Another seed base plays other games.
  o.seed = 8;
  EXPECT_NE(RunGames(Shipped(), o), once);
}

TEST(SimTest, ShardsMergedGiveTheTableOfTheWholeRun) {
  RunOptions o = SmallRun();
  o.bot = BotKind::Random;
  // The table does not show the seed base, so it can be left out here; the JSON rows below must
  // carry it, as their reader works out each game's seed again.
  const std::string whole = Table(Summarize(RunGames(Shipped(), o), o.bot));
  std::vector<LevelRow> rows;
  o.shards = 4;  // 9 games in 4 shards: the cuts fall inside levels
  // Shards are numbered from 1 up to and including the count.
  for (o.shard = 1; o.shard <= o.shards; ++o.shard) {
    std::stringstream json;
    PrintJson(Summarize(RunGames(Shipped(), o), o.bot, o.seed), json);
    std::string error;
    ASSERT_TRUE(ReadJsonRows(json, "shard", &rows, &error)) << error;
  }
  EXPECT_EQ(Table(MergeRows(rows)), whole);
  // A shard's file given twice counts its games once.
  rows.push_back(rows.front());
  EXPECT_EQ(Table(MergeRows(rows)), whole);
}

// Runs `pomelo sim ARGS`; the exit code, with what it printed.
struct SimRun {
  int code = 0;
  std::string out, err;
};
// Calls the command in this process with string streams for its output. The arguments start after
// the word sim, and no shell stands between, so nothing needs quoting.
SimRun Sim(std::vector<std::string> args) {
  std::ostringstream out, err;
  SimRun r;
  r.code = RunSim(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(SimTest, AShardOfAHugeRunIsWorkedOutWithoutTheRestOfTheRun) {
  RunOptions o;
  for (int level = 1; level <= 21; ++level) o.levels.push_back(level);
  // 21 levels of INT_MAX games are 45,097,156,587 in all, far past 32 bits, and split into INT_MAX
  // shards they give exactly 21 games each.
  o.games = INT_MAX;
  o.shards = INT_MAX;
  o.shard = 1;
  const ShardGames first(o);
  // The ull suffix makes the multiplication 64 bits wide; as int it would overflow.
  EXPECT_EQ(first.total(), 21ull * INT_MAX);
  ASSERT_EQ(first.size(), 21u);
  EXPECT_EQ(first[0], std::pair(1, 0));
  EXPECT_EQ(first[20], std::pair(1, 20));
  // The last shard ends on the last game of the last level, and its neighbour ends where it
  // begins: the cuts of 64-bit products are exact.
  o.shard = INT_MAX;
  const ShardGames last(o);
  ASSERT_EQ(last.size(), 21u);
  EXPECT_EQ(last[20], std::pair(21, INT_MAX - 1));
  o.shard = INT_MAX - 1;
  const ShardGames before(o);
  // Games count from 0, so the last shard's 21 run from INT_MAX - 21 to INT_MAX - 1, and the shard
  // before it must end on INT_MAX - 22.
  EXPECT_EQ(before[before.size() - 1], std::pair(21, INT_MAX - 22));

  // Such a shard plays only its own games, seeded as in any other cut of the run.
  o.levels = {1};
  // Half as many shards as games leaves two games a shard and one over, few enough to be really
  // played.
  o.shards = INT_MAX / 2;
  o.shard = o.shards;
  o.jobs = 2;
  const std::vector<Sample> played = RunGames(Shipped(), o);
  ASSERT_EQ(played.size(), ShardGames(o).size());
  ASSERT_GE(played.size(), 2u);
  // A sample keeps its index within the whole run, not within the shard, and its seed follows from
  // that index.
  EXPECT_EQ(played.back().index, INT_MAX - 1);
  EXPECT_EQ(played.back().seed, GameSeed(o.seed, 1, INT_MAX - 1));
}

// The workers of a run killed from outside (a scheduler's SIGTERM, a SIGKILL) end with it;
// they used to play on, orphaned, for as long as their games lasted.
TEST(SimTest, TheWorkersEndWithARunThatIsKilled) {
  // Orphans come to this process, which can then wait for them.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t run = fork();
  ASSERT_NE(run, -1);
  // The child plays a run far too long to end by itself. Should it ever return, _exit leaves
  // without running the rest of the tests or the test program's clean-up a second time.
  if (run == 0) {
    RunOptions o;
    o.levels = {21};
    o.games = 1'000'000;
    o.jobs = 2;
    RunGames(Shipped(), o);
    _exit(0);
  }
  // Linux lists the children of a thread here; the main thread's id is the process id, hence the
  // same number twice.
  const std::string children =
      "/proc/" + std::to_string(run) + "/task/" + std::to_string(run) + "/children";
  std::vector<pid_t> workers;
  // Waits up to 3000 times 10 ms, some 30 s, for both workers to appear. The list is read afresh
  // on each try, so the earlier ids are dropped first.
  for (int tries = 0; workers.size() < 2 && tries < 3000; ++tries) {
    workers.clear();
    std::ifstream list(children);
    for (pid_t pid = 0; list >> pid;) workers.push_back(pid);
    if (workers.size() < 2) usleep(10'000);
  }
  // SIGKILL cannot be caught, so the run gets no chance to stop its workers; they have to notice
  // its end themselves.
  kill(run, SIGKILL);
  waitpid(run, nullptr, 0);
  // Checked only after the run is killed and reaped, so that a failure here does not leave it
  // playing.
  ASSERT_EQ(workers.size(), 2u);
  for (const pid_t worker : workers) {
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With WNOHANG waitpid gives 0 while the worker still runs, so this polls until it ends or 30
    // s have passed.
    while ((ended = waitpid(worker, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      usleep(10'000);
    }
    // A worker that outlived the deadline is ended and reaped here, but ended stays 0, so the
    // check below still fails.
    if (ended == 0) {
      kill(worker, SIGKILL);
      waitpid(worker, nullptr, 0);
    }
    EXPECT_EQ(ended, worker) << "worker " << worker << " played on without its run";
  }
  // The setting belongs to the whole process, so it is undone for the tests that follow.
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST(SimTest, TooManyJobsAreCappedAndAnEmptyShardIsSaid) {
  const SimRun capped = Sim({"--levels", "1", "--games", "1", "--jobs", "100000"});
  EXPECT_EQ(capped.code, 0) << capped.err;
  // The text is compared only up to the part that depends on the machine's number of cores.
  EXPECT_NE(capped.err.find("pomelo: sim: --jobs 100000 is more than 4 workers a core"),
            std::string::npos)
      << capped.err;
  // The capped run is still played: one game of level 1, won.
  EXPECT_NE(capped.out.find("    1  greedy         1  100.0"), std::string::npos) << capped.out;

  // Two games cannot fill five shards. An empty one is no failure: the note goes to the error
  // stream and the output stays empty, as a merge would read it.
  const SimRun empty = Sim({"--levels", "1", "--games", "2", "--shard", "2/5"});
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.err,
            "pomelo: sim: shard 2/5 holds none of the 2 games of the run; nothing "
            "to play\n");
  EXPECT_EQ(empty.out, "");
}

// The pixels of `image` of colour `c`.
int Pixels(const platform::Image& image, platform::Rgba8 c) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const platform::Rgba8 p = platform::GetPixel(image, x, y);
      // Each comparison adds 1 or 0; alpha is left out of the match.
      n += p.r == c.r && p.g == c.g && p.b == c.b;
    }
  }
  return n;
}

TEST(SimTest, ThePlotMarksStarLimitsHardAndRestLevelsAndTheMargins) {
  Scratch scratch("plot");
  // Three levels of the look-ahead bot, half of each level's games won.
  const auto rows = [](int games) {
    std::vector<Sample> samples;
    for (int level = 1; level <= 3; ++level) {
      for (int i = 0; i < games; ++i) {
        // Even games are won, so for the even counts used below the win rate is exactly one half.
        const bool won = i % 2 == 0;
        // The seeds are made from base 4, the same base that Summarize is given for the rows.
        samples.push_back({level, i, GameSeed(4, level, i), won, 20, 30.0 + level, won ? 2 : 0,
                           won ? Loss::None : Loss::FullBoard});
      }
    }
    return Summarize(samples, BotKind::Lookahead, 4);
  };
  std::vector<Pomelo::Level> levels(3);
  for (Pomelo::Level& level : levels) {
    level.levelData.secondThreeStar = 20;
    level.levelData.secondTwoStar = 50;
  }
  // Index 1 is level 2 and index 2 is level 3; level 1 stays without a note.
  levels[1].levelData.designNote = Pomelo::DesignNote::Hard;
  levels[2].levelData.designNote = Pomelo::DesignNote::Rest;
  const auto draw = [&](const std::vector<LevelRow>& played, const std::vector<Pomelo::Level>& set,
                        const char* name) {
    // Reads the written PNG back, so the checks look at the pixels of the file itself and not at a
    // picture in memory.
    platform::Image image;
    std::string error;
    const auto file = scratch.dir / name;
    EXPECT_TRUE(WritePlot(played, set, file, &error)) << error;
    EXPECT_TRUE(platform::ReadPng(file, &image, &error)) << error;
    return image;
  };
  // Each further picture changes one thing against this one: no level set, a hundred times the
  // games, or no design notes.
  const platform::Image marked = draw(rows(40), levels, "marked.png");
  const platform::Image bare = draw(rows(40), {}, "bare.png");
  const platform::Image sure = draw(rows(4000), levels, "sure.png");
  std::vector<Pomelo::Level> unmarked = levels;
  for (Pomelo::Level& level : unmarked) level.levelData.designNote = Pomelo::DesignNote::None;
  const platform::Image plain = draw(rows(40), unmarked, "plain.png");
  // A band behind the hard and the rest level's column in both panels, past the key's swatch.
  for (const platform::Rgba8 band : {kHardShade, kRestShade}) {
    // The plain picture still has the swatches of the key, so what is left after taking it away is
    // the bands: at least 40 by 300 pixels in each of the two panels, 24,000 in all.
    EXPECT_GT(Pixels(marked, band), Pixels(plain, band) + 2 * 40 * 300);
  }
  for (const platform::Rgba8 mark : {kHardShade, kRestShade, kThreeStarMark, kTwoStarMark}) {
    EXPECT_GT(Pixels(marked, mark), 0);
    EXPECT_EQ(Pixels(bare, mark), 0);  // no level set, nothing to mark
  }
  // The margins are bars through each point: 40 games leave about 15 points either way, 4000
  // about 1.5, so the tallest run of the bot's colour in a column of the win rate's panel (the
  // upper half) is a long bar, then a short one.
  const auto tallestBar = [](const platform::Image& image) {
    int tallest = 0;
    for (int x = 0; x < image.width; ++x) {
      int run = 0;
      for (int y = 0; y < image.height / 2; ++y) {
        const platform::Rgba8 p = platform::GetPixel(image, x, y);
        // Counts neighbouring pixels down one column; a pixel of another colour starts the run
        // again at 0.
        run = p.r == 230 && p.g == 120 && p.b == 30 ? run + 1 : 0;  // the look-ahead bot's
        tallest = std::max(tallest, run);
      }
    }
    return tallest;
  };
  // A hundred times the games makes the margin ten times narrower, so the two limits lie well
  // apart and small changes of the layout do not matter.
  EXPECT_GT(tallestBar(marked), 80);
  EXPECT_LT(tallestBar(sure), 25);
}

TEST(SimTest, APlotIntoAMissingFolderFailsBeforeAnythingPlays) {
  const std::string plot = "/nonexistent-pomelo-folder/win.png";
  const SimRun play = Sim({"--levels", "1", "--games", "1", "--plot", plot});
  EXPECT_EQ(play.code, 2);
  EXPECT_EQ(play.out, "");  // no table: nothing was played
  EXPECT_EQ(play.err, "pomelo: cannot write the plot to " + plot +
                          ": no folder /nonexistent-pomelo-folder\n");
  // The shard file does not exist either, yet the folder is what gets named: the plot's path is
  // checked before the input is read.
  const SimRun merge = Sim({"merge", "/nonexistent-shard.jsonl", "--plot", plot});
  EXPECT_EQ(merge.code, 2);
  EXPECT_NE(merge.err.find("no folder"), std::string::npos) << merge.err;
}

// What a shell command prints on its standard output, and its exit code.
std::pair<std::string, int> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", -1};
  char buffer[4096];
  // Appends exactly the number of bytes read, so neither a zero byte nor a last short block spoils
  // the text.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, as does a pipe that could not be
  // opened.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The table without its speed, which no two runs share.
std::string WithoutSpeed(std::string table) {
  // Steps back from the speed to the newline before it and cuts everything after that newline. A
  // table without a speed comes back unchanged.
  if (const auto at = table.find(" games a second\n"); at != std::string::npos) {
    table.erase(table.rfind('\n', at) + 1);
  }
  return table;
}

TEST(SimTest, FourShardsThroughGnuParallelMergeIntoTheTableOfOneRun) {
  ASSERT_EQ(Shell("command -v parallel >/dev/null").second, 0)
      << "GNU parallel is not on the PATH; tools/install-deps installs it";
  Scratch scratch("parallel");
  const std::string pomelo = POMELO_BINARY, dir = scratch.dir.string();
  // Levels 2 to 4 with 5 games each are 15 games, which four shards cannot share evenly, so some
  // cuts fall inside a level.
  const std::string run = pomelo + " sim --levels 2-4 --games 5 --bot lookahead --seed 3";
  // GNU parallel puts 1 to 4 in place of each {}. The quoted > reaches the shell of each job, so
  // every shard writes a file of its own; unquoted, this shell would take it. Each job keeps to
  // one worker, as four of them run at once.
  const auto [shards, shardsCode] =
      Shell("parallel --will-cite --halt now,fail=1 -j4 " + run +
            " --jobs 1 --json --shard {}/4 '>' " + dir + "/shard{}.jsonl ::: 1 2 3 4");
  ASSERT_EQ(shardsCode, 0) << shards;
  const auto [merged, mergeCode] = Shell(pomelo + " sim merge " + dir + "/shard*.jsonl");
  ASSERT_EQ(mergeCode, 0) << merged;
  const auto [whole, wholeCode] = Shell(run + " --jobs 2");
  ASSERT_EQ(wholeCode, 0) << whole;
  // Only the played run prints a speed, so it is cut from that side and the merged table is
  // compared as it stands.
  EXPECT_EQ(merged, WithoutSpeed(whole));
  EXPECT_NE(merged.find("    4  lookahead      5"), std::string::npos) << merged;
}

// A row as pomelo sim --json writes it: `games` games of level 3 in a run seeded `seedBase`,
// every other one won.
nlohmann::json Row(std::uint64_t seedBase = 1, BotKind bot = BotKind::Greedy, int games = 3) {
  std::vector<Sample> samples;
  // With the usual 3 games, games 0 and 2 are won and game 1 is lost after 11 turns. The spoilt
  // rows below count on this: two wins, no early loss, and sample 1 as the lost one.
  for (int i = 0; i < games; ++i) {
    const bool won = i % 2 == 0;
    samples.push_back({3, i, GameSeed(seedBase, 3, i), won, 10 + i, 20.5 + i, won ? 2 : 0,
                       won ? Loss::None : Loss::FullBoard});
  }
  std::stringstream json;
  PrintJson(Summarize(samples, bot, seedBase), json);
  return nlohmann::json::parse(json.str());
}

// One way to spoil a good row. The function changes the parsed JSON in place, and said is how the
// refusal has to begin after the file and line.
struct BadRow {
  const char* name;
  std::function<void(nlohmann::json&)> spoil;
  const char* said;  // in the refusal, after "file:3: "
};

// Found by GoogleTest through the argument's type, so a failure prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class MergeRefuses : public testing::TestWithParam<BadRow> {};

TEST_P(MergeRefuses, TheRowNamingItsLineAndFieldWithExitTwo) {
  Scratch scratch(std::string("merge_") + GetParam().name);
  nlohmann::json bad = Row();
  GetParam().spoil(bad);
  const auto file = scratch.dir / "shard.jsonl";
  std::ofstream(file) << Row().dump() << "\n\n"
                      << bad.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  const SimRun merge = Sim({"merge", file.string()});
  EXPECT_EQ(merge.code, 2);
  EXPECT_EQ(merge.out, "");
  // rfind with position 0 looks only at the start, so this asks that the message begins with the
  // file, the line and the expected words.
  EXPECT_EQ(merge.err.rfind("pomelo: " + file.string() + ":3: " + GetParam().said, 0), 0u)
      << merge.err;
  // Nothing of the row drives the terminal.
  EXPECT_EQ(std::count_if(merge.err.begin(), merge.err.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
            0)
      << merge.err;
}

void Set(nlohmann::json& j, const char* pointer, nlohmann::json value) {
  // The pointer also creates what is missing, such as /think, and an index of - adds to the end of
  // an array. Within a sample the places are 0 game, 1 seed, 2 won, 3 turns, 4 seconds, 5 stars, 6
  // loss, and 7 the judgement of its deal when there is one.
  j[nlohmann::json::json_pointer(pointer)] = std::move(value);
}

// Each name becomes part of a test's name and of its scratch folder, so it has to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRefuses,
    testing::Values(
        BadRow{"NegativeLevel", [](auto& j) { Set(j, "/level", -1); },
               "\"level\" is -1, not a whole number from 1 to 2147483647"},
        BadRow{"LevelPastInt", [](auto& j) { Set(j, "/level", 2147483648LL); },
               "\"level\" is 2147483648, not"},
        BadRow{"HugeLevel", [](auto& j) { Set(j, "/level", 1e300); }, "\"level\" is 1e+300, not"},
        BadRow{"LevelAsText", [](auto& j) { Set(j, "/level", "3"); }, "\"level\" is \"3\", not"},
        BadRow{"EscapingBot", [](auto& j) { Set(j, "/bot", "\x1b[2Jgreedy"); },
               R"("bot" is "\u001b[2Jgreedy", not "random", "greedy" or "lookahead")"},
        BadRow{"NoSeedBase", [](auto& j) { j.erase("seed"); }, "no \"seed\""},
        BadRow{"NegativeSeedBase", [](auto& j) { Set(j, "/seed", -1); }, "\"seed\" is -1, not"},
        BadRow{"OtherSeedBase", [](auto& j) { Set(j, "/seed", 2); }, "\"samples\"[0]: seed "},
        BadRow{"HugeGame", [](auto& j) { Set(j, "/samples/1/0", 1e300); },
               "\"samples\"[1]: game is 1e+300, not a whole number from 0 to 2147483647"},
        BadRow{"SpoiltSeed", [](auto& j) { Set(j, "/samples/1/1", 12345); },
               "\"samples\"[1]: seed 12345 is not that of game 1 of level 3 seeded 1"},
        BadRow{"WinOfSeven", [](auto& j) { Set(j, "/samples/0/2", 7); },
               "\"samples\"[0]: won is 7, not a whole number from 0 to 1"},
        BadRow{"NegativeTurns", [](auto& j) { Set(j, "/samples/0/3", -4); },
               "\"samples\"[0]: turns is -4, not"},
        BadRow{"NegativeSeconds", [](auto& j) { Set(j, "/samples/2/4", -20.5); },
               "\"samples\"[2]: seconds is -20.5, not a number from 0 to 601"},
        BadRow{"HugeSeconds", [](auto& j) { Set(j, "/samples/2/4", 1e300); },
               "\"samples\"[2]: seconds is 1e+300, not"},
        BadRow{"NinetyNineStars", [](auto& j) { Set(j, "/samples/0/5", 99); },
               "\"samples\"[0]: stars of a win is 99, not a whole number from 1 to 3"},
        BadRow{"StarsForALoss", [](auto& j) { Set(j, "/samples/1/5", 3); },
               "\"samples\"[1]: stars of a loss is 3, not a whole number from 0 to 0"},
        BadRow{"UnknownLoss", [](auto& j) { Set(j, "/samples/1/6", "exploded"); },
               "\"samples\"[1]: loss is \"exploded\", not \"full_column\""},
        BadRow{"WinLost", [](auto& j) { Set(j, "/samples/0/6", "full_board"); },
               "\"samples\"[0]: loss is \"full_board\", not \"none\" for a win"},
        BadRow{"ShortGame", [](auto& j) { j["samples"][0].erase(6); }, "\"samples\"[0]: is [0,"},
        BadRow{"GamesMiscounted", [](auto& j) { Set(j, "/games", 30); },
               "\"games\" is 30, but \"samples\" holds 3"},
        BadRow{"WinsMiscounted", [](auto& j) { Set(j, "/wins", 3); },
               "\"wins\" is 3, but \"samples\" holds 2"},
        BadRow{"EarlyLossesMiscounted", [](auto& j) { Set(j, "/early_losses", 5); },
               "\"early_losses\" is 5, but \"samples\" holds 0"},
        BadRow{"NoEarlyLosses", [](auto& j) { j.erase("early_losses"); }, "no \"early_losses\""},
        BadRow{"NegativePace", [](auto& j) { Set(j, "/think", -1); },
               "\"think\" is -1, not seconds from 0 to 60"},
        BadRow{"PaceAsText", [](auto& j) { Set(j, "/think", "1.0"); }, "\"think\" is \"1.0\", not"},
        BadRow{"JudgedWithoutCounts",
               [](auto& j) {
                 // Every game gets a judgement, so the samples agree among themselves and only the
                 // missing counts can be refused.
                 for (auto& g : j["samples"]) g.push_back(1);
               },
               "no \"fairness\", but \"samples\" holds judged deals"},
        BadRow{"CountsWithoutJudged",
               [](auto& j) {
                 Set(j, "/fairness", {{"judged", 0}, {"proven_lost", 0}});
               },
               "\"fairness\", but \"samples\" holds no judged deal"},
        BadRow{"OneJudged", [](auto& j) { Set(j, "/samples/1/-", 2); },
               "\"samples\"[1]: a deal's judgement, where the first game has none"},
        BadRow{"WinOfALostDeal",
               [](auto& j) {
                 // A 2 stands for a deal proven lost, which game 0, a win, contradicts; the
                 // samples are refused before the missing counts are.
                 for (auto& g : j["samples"]) g.push_back(2);
               },
               "\"samples\"[0]: deal of a win is 2, not a whole number from 1 to 1"},
        BadRow{"LostDealsMiscounted",
               [](auto& j) {
                 // Wins get 1 and the loss gets 2, each allowed by itself, so the fault is left to
                 // the count: one deal proven lost against the 0 written below.
                 for (auto& g : j["samples"]) g.push_back(g[2] == 1 ? 1 : 2);
                 Set(j, "/fairness", {{"judged", 3}, {"proven_lost", 0}, {"undecided", 0}});
               },
               "\"fairness\".proven_lost is 0, but \"samples\" holds 1"},
        BadRow{"NotARow", [](auto& j) { j = nlohmann::json::array(); }, "not a JSON object"}),
    [](const auto& test) { return std::string(test.param.name); });

// An endless line with no newline in it.
class Endless : public std::streambuf {
  char x_[4096];

 public:
  Endless() {
    std::fill(std::begin(x_), std::end(x_), 'x');
    setg(x_, x_, std::end(x_));
  }
  int_type underflow() override {
    // Called when the buffer is used up. It sets the reader back to the start of the same 4096
    // letters, so the stream never ends and takes no more memory.
    setg(x_, x_, std::end(x_));
    return 'x';
  }
};

TEST(SimTest, MergeReadsALineOnlyUpToItsBound) {
  Endless endless;
  std::istream in(&endless);
  std::vector<LevelRow> rows;
  std::string error;
  // The stream has no end and no newline, so the call can only return because the reader stops at
  // its bound.
  EXPECT_FALSE(ReadJsonRows(in, "big.jsonl", &rows, &error));
  EXPECT_EQ(error.rfind("big.jsonl:1: a line longer than 64 MiB", 0), 0u) << error;
}

TEST(SimTest, MergeRefusesAKeyGivenTwiceInARow) {
  // A row edited by hand to name its level twice would otherwise count as the last one.
  std::string text = Row().dump();
  // Put in as text right after the opening brace, since a JSON object in memory cannot hold the
  // same key twice. The row's own level, 3, comes later.
  text.insert(1, "\"level\":9,");
  std::istringstream in(text + "\n");
  std::vector<LevelRow> rows;
  std::string error;
  EXPECT_FALSE(ReadJsonRows(in, "shard.jsonl", &rows, &error));
  EXPECT_EQ(error.rfind("shard.jsonl:1: level: given twice", 0), 0u) << error;
}

TEST(SimTest, MergeRefusesRunsOfOtherSeedBasesOrBotsUnlessMixed) {
  Scratch scratch("mixed");
  // Writes a one-row file and returns its path, ready to be an argument or part of an expected
  // message.
  const auto write = [&](const char* name, const nlohmann::json& row) {
    std::ofstream(scratch.dir / name) << row.dump() << '\n';
    return (scratch.dir / name).string();
  };
  // The same games as the first row; only the pace differs, so nothing else can cause the refusal.
  nlohmann::json thinking = Row(1);
  thinking["think"] = 1.5;
  const std::string one = write("one.jsonl", Row(1)), seven = write("seven.jsonl", Row(7)),
                    randomBot = write("random.jsonl", Row(1, BotKind::Random)),
                    slow = write("slow.jsonl", thinking);
  const SimRun seeds = Sim({"merge", one, seven});
  EXPECT_EQ(seeds.code, 2);
  // The message names the file and line of both rows, the one refused and the one it is held
  // against.
  EXPECT_EQ(seeds.err, "pomelo: " + seven + ":1: a run of the greedy bot seeded 7, but " + one +
                           ":1 is a run of the greedy bot seeded 1; --mixed merges runs of other "
                           "bots, seed bases or paces\n");
  const SimRun bots = Sim({"merge", one, randomBot});
  EXPECT_EQ(bots.code, 2);
  EXPECT_NE(bots.err.find(randomBot + ":1: a run of the random bot seeded 1"), std::string::npos)
      << bots.err;
  const SimRun paces = Sim({"merge", one, slow});
  EXPECT_EQ(paces.code, 2);
  EXPECT_NE(paces.err.find(slow + ":1: a run of the greedy bot seeded 1 thinking 1.5 s"),
            std::string::npos)
      << paces.err;
  // Mixed, a pace keeps a row of its own.
  const SimRun apart = Sim({"merge", one, slow, "--mixed", "--json"});
  ASSERT_EQ(apart.code, 0) << apart.err;
  // Two newlines are two rows: --mixed allows other paces side by side but does not add them
  // together.
  EXPECT_EQ(std::count(apart.out.begin(), apart.out.end(), '\n'), 2) << apart.out;
  EXPECT_NE(apart.out.find("\"think\":1.5"), std::string::npos) << apart.out;

  // Asked for, the seed bases join into one row of every game, which says it is mixed.
  const SimRun mixed = Sim({"merge", one, seven, "--mixed", "--json"});
  ASSERT_EQ(mixed.code, 0) << mixed.err;
  // Parsing the whole output as one value also shows that it holds a single row.
  const nlohmann::json joined = nlohmann::json::parse(mixed.out);
  EXPECT_EQ(joined["games"], 6);
  // No single base fits the 3 + 3 games any more, so the seed is null instead of one of the two.
  EXPECT_TRUE(joined["seed"].is_null());
  const std::string again = write("again.jsonl", joined);
  EXPECT_EQ(Sim({"merge", again, "--mixed"}).code, 0);
  // Its mark outlasts the file: a mixed row is refused beside a plain one until --mixed is given
  // again.
  EXPECT_EQ(Sim({"merge", again, one}).code, 2);
  // Shards of one run merge without asking.
  EXPECT_EQ(Sim({"merge", one, one}).code, 0);
}

TEST(SimTest, EveryShippedLevelWinsWithItsReplay) {
  for (int level = 1; level <= static_cast<int>(Shipped().levels.size()); ++level) {
    // CheckReplay returns an empty string when the replay holds and the reason when it does not,
    // so a failure prints that reason.
    EXPECT_EQ(CheckReplay(Shipped(), level, kAssets / "replays", kAssets / "levels"), "");
  }
}

TEST(SimTest, AChangedLevelFileBreaksItsReplayNamingTheLevelAndFrame) {
  Scratch scratch("replay");
  std::filesystem::copy(kAssets, scratch.dir / "assets", std::filesystem::copy_options::recursive);
  // Files count from 0 and levels from 1, so level_005.json is level 6.
  const std::filesystem::path file = scratch.dir / "assets" / "levels" / "level_005.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Other colour chances: the same seed deals other beads.
  const auto at = text.find("\"mostCommonColorPercent\"");
  ASSERT_NE(at, std::string::npos);
  // Replaces what stands between the colon and the next comma, brace or line end, so a field
  // written as ": 40," would become ": 0,". Both finds are worked out on the text before the
  // change.
  text.replace(text.find(':', at) + 1, text.find_first_of(",\n}", at) - text.find(':', at) - 1,
               " 0");
  std::ofstream(file) << text;
  const content::AssetsResult changed = content::LoadGameAssets(scratch.dir / "assets");
  // The changed file must still load; otherwise the check below would never reach the replay.
  ASSERT_TRUE(changed.assets) << changed.error;
  const std::string why = CheckReplay(*changed.assets, 6, scratch.dir / "assets" / "replays",
                                      scratch.dir / "assets" / "levels");
  EXPECT_NE(why.find("level 6"), std::string::npos) << why;
  EXPECT_NE(why.find("diverged from its recorded trace at frame "), std::string::npos) << why;
}

// A shipped level file with `fields` set to other values, written into `dir` as `name`.
void WriteEdited(const std::string& shipped, const nlohmann::json& fields,
                 const std::filesystem::path& dir, const std::string& name) {
  nlohmann::json level = nlohmann::json::parse(std::ifstream(kAssets / "levels" / shipped));
  // A merge patch replaces the named fields and leaves the others; an array such as the goals is
  // replaced whole.
  level.merge_patch(fields);
  std::ofstream(dir / name) << level.dump(2);
}

// A star time changed in a level file: the play may go on the same, but the stars it earns or
// the file it was recorded on are not what the replay says, and sim check names the level.
TEST(SimTest, SimCheckNamesALevelWhoseStarTimeChanged) {
  const struct {
    const char* name;
    nlohmann::json fields;
    const char* said;
  } cases[] = {
      // The replay's win (about 20 s) falls past a three-star time of 5 s.
      {"stars", {{"secondThreeStar", 5}}, "level 6: the replay wins 2 stars, recorded 3; "},
      // A two-star time the win never comes near: only the file says it changed.
      {"file", {{"secondTwoStar", 75}}, "level 6: the replay plays the same; "},
  };
  for (const auto& c : cases) {
    Scratch scratch(std::string("check_") + c.name);
    std::filesystem::copy(kAssets, scratch.dir, std::filesystem::copy_options::recursive);
    // Overwrites the copied file in the scratch folder; the replay beside it stays as it was
    // recorded.
    WriteEdited("level_005.json", c.fields, scratch.dir / "levels", "level_005.json");
    // The neighbours 5 and 7 are checked along with it, to show that one failing level neither
    // stops the check nor touches their verdict.
    const SimRun check = Sim({"check", "--assets", scratch.dir.string(), "--levels", "5-7"});
    EXPECT_EQ(check.code, 1) << c.name;
    EXPECT_NE(check.out.find("level 5: OK\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("level 7: OK\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(std::string(c.said) +
                             "level_005.json is not the file the replay was recorded on"),
              std::string::npos)
        << c.name << ": " << check.out;
    // The advice gives the level's number, 6, not the 005 of the file's name.
    EXPECT_NE(check.out.find("pomelo sim record --levels 6 writes it again"), std::string::npos)
        << check.out;
  }
}

TEST(SimTest, ValidateNamesTheRefusedFileAndFieldAndExitsTwo) {
  Scratch scratch("validate");
  std::filesystem::copy(kAssets / "levels" / "level_000.json", scratch.dir / "level_000.json");
  std::filesystem::copy(kAssets / "levels" / "level_001.json", scratch.dir / "level_001.json");
  // A number field holding text: the file parses as JSON and is refused for the field, which the
  // line then names.
  std::ofstream(scratch.dir / "level_002.json") << R"({"row": 7, "coloumn": "six"})";
  std::ostringstream out, err;
  EXPECT_EQ(ValidateLevels(scratch.dir, out, err, 2, 1), 2);
  const std::string lines = out.str();
  // The margin does not fall to zero when every game is won. The figures expected fit 300 over the
  // number of games: 150.0 for the 2 here, 100.0 for the 3 in the warnings test below.
  EXPECT_NE(lines.find("level_000.json: OK (level 1), look-ahead bot wins 100.0% +-"
                       "150.0 of 2 games seeded 1, median "),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("level_001.json: OK"), std::string::npos) << lines;
  EXPECT_NE(lines.find("level_002.json: refused: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("coloumn"), std::string::npos) << lines;

  std::ostringstream shippedOut;
  EXPECT_EQ(ValidateLevels(kAssets, shippedOut, err, 2, 2), 0) << shippedOut.str();
  // The stream collected both calls: verdicts on files, refusals too, go to the ordinary output.
  EXPECT_EQ(err.str(), "");
}

// An assets folder: a bad theme beside bad and good levels. None of them hides another's line.
TEST(SimTest, ValidateGivesEveryFileOfAnAssetsFolderItsLine) {
  Scratch scratch("validate_assets");
  const std::filesystem::path levels = scratch.dir / "levels";
  std::filesystem::create_directories(levels);
  std::ofstream(scratch.dir / "theme.json") << R"({"themePresets": {}, "tileLightColor": 1})";
  std::filesystem::copy(kAssets / "levels" / "level_000.json", levels / "level_000.json");
  // The same key twice and, further down, a list where an object belongs: both are well-formed
  // enough to parse, so the level reader has to refuse them.
  std::ofstream(levels / "level_001.json") << R"({"row": 7, "row": 8})";
  std::filesystem::copy(kAssets / "levels" / "level_002.json", levels / "level_002.json");
  std::ofstream(levels / "level_003.json") << "[]";
  std::ostringstream out, err;
  EXPECT_EQ(ValidateLevels(scratch.dir, out, err, 2, 1), 2);
  const std::string lines = out.str();
  for (const char* line :
       {"theme.json: refused: ", "themePresets.RED: missing", "level_000.json: OK (level 1), ",
        "level_001.json: refused: ", "row: given twice", "level_002.json: OK (level 3), ",
        "level_003.json: refused: "}) {
    EXPECT_NE(lines.find(line), std::string::npos) << line << " not in\n" << lines;
  }
  // One line for the theme and one for each of the four levels, however many faults a file has.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << lines;
  EXPECT_EQ(err.str(), "");

  // Given the levels' folder itself, the theme beside it is still found and judged.
  std::ostringstream levelsOut;
  // Joining an empty name leaves a slash at the end. The parent of such a path is the folder
  // itself, so the step up to the theme must allow for it.
  EXPECT_EQ(ValidateLevels(levels / "", levelsOut, err, 2, 1), 2);
  EXPECT_EQ(levelsOut.str(), lines);
}

// Files the loader takes that no player can be happy with: each line says why, with the
// level's figures, and the folder still validates.
TEST(SimTest, ValidateWarnsOfWhatALevelFileAsksThatNoPlayCanGive) {
  Scratch scratch("validate_warnings");
  std::filesystem::copy(kAssets / "levels" / "level_000.json", scratch.dir / "level_000.json");
  // With red at 44 the colours' chances add up to 110, which the warning below quotes.
  WriteEdited("level_001.json", {{"redPercent", 44}}, scratch.dir, "level_001.json");
  // Made from level_001.json but written as level_002.json: the number in the output, level 3,
  // comes from the name it is saved under.
  WriteEdited("level_001.json", {{"secondThreeStar", 1}, {"secondTwoStar", 2}}, scratch.dir,
              "level_002.json");
  // Green comes once in a hundred beads: 999 of them take far past ten minutes.
  WriteEdited("level_003.json",
              {{"goals", {{{"colorType", "GREEN"}, {"count", 999}}}},
               {"redPercent", 33},
               {"greenPercent", 1}},
              scratch.dir, "level_003.json");
  std::ostringstream out, err;
  // Three games a level, seeded from 9. Warnings do not count as refusals, so the exit code stays
  // 0.
  EXPECT_EQ(ValidateLevels(scratch.dir, out, err, 3, 2, 9), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The lines are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(lines.size(), 4u) << out.str();
  // The line number matches the number in the file's name, as the files are reported in order of
  // their names.
  const struct {
    std::size_t line;
    std::vector<const char*> said;
  } cases[] = {
      {0,
       {"level_000.json: OK (level 1), look-ahead bot wins 100.0% +-100.0 of 3 games seeded 9",
        "stars 1/2/3 at 1.0 s ", ", at 2.0 s ", "% lost within 5 turns"}},
      {1,
       {"level_001.json: OK (level 2), ",
        "; warning: chances: the colours' chances add up to 110, not 100"}},
      {2,
       {"level_002.json: OK (level 3), ", "; warning: stars: the median win at 2.0 s takes ",
        "past the two-star 2 s"}},
      {3,
       {"level_003.json: OK (level 4), look-ahead bot wins 0.0% ",
        " of 3 games played ten minutes without meeting the goals",
        "; warning: curve: below 90.0%"}},
  };
  for (const auto& c : cases) {
    // Pieces are looked for instead of whole lines, which leaves out figures that change with the
    // bot's play.
    for (const char* said : c.said) {
      EXPECT_NE(lines[c.line].find(said), std::string::npos) << said << " not in\n"
                                                             << lines[c.line];
    }
  }
  // A good level warns of nothing.
  EXPECT_EQ(lines[0].find("warning"), std::string::npos) << lines[0];
}

TEST(SimTest, EveryLaterLevelIsWonByTheGreedyBotNowAndThen) {
  RunOptions o;
  // Starts at 2, because level 1 is won by its script whatever the bot does.
  for (int level = 2; level <= static_cast<int>(Shipped().levels.size()); ++level) {
    o.levels.push_back(level);
  }
  o.games = 12;
  o.jobs = 2;
  for (const LevelRow& row : Summarize(RunGames(Shipped(), o), o.bot)) {
    // At least 2 wins in 12 games. The seeds are fixed, so a level either passes on each run or
    // fails on each run.
    EXPECT_GE(row.wins, 2) << "level " << row.level;
  }
}

}  // namespace
}  // namespace sim
