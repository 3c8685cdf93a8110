/*
 * Exercises the program's command line from the argument list to the exit code. ParseCommandLine
 * turns arguments into options plus an error text, empty when they were accepted; the first tests
 * look only at that, and later ones hand the options to app::RunPomelo inside the test process.
 * The runs are judged by exit code (0 for success, 2 for refused input, 1 for a run that could not
 * start or complete), by what reached the error stream, and by the trace, a file with one JSON
 * object a line. Several tests run the game repeatedly on one data folder, so the order of their
 * runs matters: an earlier run leaves the progress that a later one reads.
 */
#include "app/cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_run.h"
#include "app/storage_setup.h"
#include "platform/storage/folder_lock.h"
#include "tests/support/scoped_env.h"

namespace {

using app::ParseCommandLine;

TEST(CommandLine, ReadsAHeadlessRun) {
  const auto r = ParseCommandLine({"--headless", "--frames", "120", "--trace", "t.jsonl",
                                   "--tap-script", "taps.txt", "--seed", "7", "--screen",
                                   "720x1280", "--log", "--data-dir", "/tmp/x", "--colour-blind"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.colourBlind);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.screenWidth, 720);
  EXPECT_EQ(r.options.screenHeight, 1280);
  EXPECT_EQ(r.options.pixelsPerPoint, 1.0f) << "a screen without a ratio has one pixel a point";
  // The text splits into width 2532, height 1170 and ratio 2.5; the next line shows that the
  // suffix does not disturb the height. 2.5 is exact in binary, so comparing floats for equality
  // holds here.
  EXPECT_EQ(ParseCommandLine({"--screen", "2532x1170@2.5"}).options.pixelsPerPoint, 2.5f);
  EXPECT_EQ(ParseCommandLine({"--screen", "2532x1170@2.5"}).options.screenHeight, 1170);
  EXPECT_TRUE(r.options.log);
  EXPECT_EQ(r.options.dataDir, std::filesystem::path("/tmp/x"));
}

// Particles keep their motion only in a run that draws: a window, or a headless run that writes
// a screenshot (whose picture must not change).
TEST(CommandLine, OnlyARunThatDrawsNothingIsUnseen) {
  struct Case {
    std::vector<std::string> args;
    bool window;
    bool unseen;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "60"}, false, true},
      {{"--headless", "--frames", "60", "--screenshot", "shot.png"}, false, false},
      {{}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto r = ParseCommandLine(c.args);
    ASSERT_EQ(r.error, "");
    // Whether there is a window comes from the caller, not from the parsed options. Unseen needs
    // both conditions: the first case has no window and no screenshot, the second loses it through
    // --screenshot, the third through the window.
    EXPECT_EQ(app::StartOptionsOf(r.options, c.window).unseen, c.unseen);
  }
}

// Each parameter is a whole argument list.
class CommandLineErrors : public ::testing::TestWithParam<std::vector<std::string>> {};

// Checks only that some reason is given, not which one, so a case proves its point only when a
// single thing in its arguments is wrong. That is why the bad --frames values come with
// --headless, which is itself refused when nothing ends the run.
TEST_P(CommandLineErrors, AreRefusedWithAReason) {
  EXPECT_NE(ParseCommandLine(GetParam()).error, "");
}

// The tests are named by position, Case0 onwards, so a case inserted in the middle renumbers those
// after it; new ones at the end keep the names stable.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--headless", "--frames"},
        std::vector<std::string>{"--headless", "--frames", "ten"},
        std::vector<std::string>{"--headless", "--frames", "-3"},
        std::vector<std::string>{"--headless"},  // would never end
        std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--level", "0"},
        std::vector<std::string>{"--screen", "1080"}, std::vector<std::string>{"--screen", "10x10"},
        std::vector<std::string>{"--screen", "1080x1920@"},
        std::vector<std::string>{"--screen", "1080x1920@0"},
        std::vector<std::string>{"--screen", "1080x1920@3x"}, std::vector<std::string>{"--trace"},
        std::vector<std::string>{"--overlay", "sideways"}, std::vector<std::string>{"--overlay"},
        std::vector<std::string>{"--open", "menu"}, std::vector<std::string>{"--open"},
        std::vector<std::string>{"--games", "100"},  // plays only with --validate
        std::vector<std::string>{"--validate", "assets", "--games", "0"},
        std::vector<std::string>{"--validate", "assets", "--games", "many"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

class HeadlessRun : public ::testing::Test {
 protected:
  // Built from the running test's own name, so tests do not see each other's files. A
  // parameterised test's name contains a slash, which makes this path two folders deep; SetUp
  // therefore needs create_directories, which makes the parents too.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("pomelo-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Parses and runs in this process, and returns the exit code. A parse error is recorded as a
  // test failure but does not stop the call. Standard output is dropped, so a test that needs it
  // calls RunPomelo itself. The text in err is replaced, not appended to, so one string can serve
  // several runs.
  int Run(std::vector<std::string> args, std::string* err = nullptr) {
    auto parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, errors;
    const int code = app::RunPomelo(parsed.options, out, errors);
    if (err) *err = errors.str();
    return code;
  }
};

TEST_F(HeadlessRun, RunsTheFramesAndTracesTheSceneLoad) {
  const auto trace = dir / "run.jsonl";
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--trace", trace.string(), "--data-dir",
                 (dir / "data").string()}),
            0);
  std::ifstream in(trace);
  std::string first;
  std::getline(in, first);
  // Compared as raw text rather than parsed JSON, which also pins the order of the keys and the
  // way time is written (0.0, not 0).
  EXPECT_EQ(first, R"({"frame":0,"t":0.0,"event":"scene","index":0})");
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.db"));
}

TEST_F(HeadlessRun, ABadStoredSoundChoiceIsNamedOnceAtStartAndLeftAsStored) {
  {
    // The block destroys this Storage before Run opens the same folder, so the two never hold the
    // database at the same time.
    std::ostringstream ignored;
    app::Storage storage = app::OpenStorage(dir, ignored);
    storage.settings->SetInt("Volume", 300);
    storage.settings->CommitFrame();
  }
  std::string err;
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", dir.string()}, &err), 0);
  // Equality on the whole error text proves that the warning came once in five frames and that
  // nothing else was reported. 300 lies outside 0 to 100, so the run plays at 70, while the
  // reopened database below still holds 300.
  EXPECT_EQ(err, "pomelo: " + (dir / "settings.db").string() +
                     ": stored setting \"Volume\" is 300, not 0 to 100; using 70\n");
  std::ostringstream ignored;
  EXPECT_EQ(app::OpenStorage(dir, ignored).settings->GetInt("Volume"), 300);
}

TEST_F(HeadlessRun, DetonateRunsOnlyWithDevAndNamesAPointWithoutABead) {
  std::ofstream(dir / "taps.txt") << "10 1\n20 detonate 2 2\n";
  const std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "30",
                                         "--tap-script",
                                         (dir / "taps.txt").string(),
                                         "--data-dir",
                                         (dir / "data").string()};
  std::string err;
  // Without --dev the script is refused with code 2. With it the same script runs to the end, and
  // the missing bead is only reported, so the code is 0.
  EXPECT_EQ(Run(args, &err), 2);
  EXPECT_NE(err.find("taps.txt:2: detonate is a development aid: add --dev"), std::string::npos)
      << err;
  std::vector<std::string> dev = args;
  dev.push_back("--dev");
  EXPECT_EQ(Run(dev, &err), 0);
  EXPECT_NE(err.find("taps.txt:2: no bead at 2 2 at frame 20"), std::string::npos) << err;
}

TEST_F(HeadlessRun, ABadTapScriptIsAUsageError) {
  // The second line has a word where the frame number belongs; the message must point to that
  // line, not to the valid first one.
  std::ofstream(dir / "taps.txt") << "10 1\nfive 2\n";
  std::string err;
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--tap-script", (dir / "taps.txt").string(),
                 "--data-dir", (dir / "data").string()},
                &err),
            2);
  EXPECT_NE(err.find("taps.txt:2:"), std::string::npos) << err;
}

// What a command line may name as a file to read but is none: refused at once with exit code 2.
// Each run is in a child process under an alarm, since the faults caught here are reads that
// never end.
struct OutsideFile {
  const char* name;
  const char* option;
  const char* path;  // "FIFO" makes a FIFO in the test's folder; "DIR" names the folder
  // A regular expression searched for in the child's error output, not a literal text: "--font .*a
  // folder" relies on that.
  const char* message;
};
// GoogleTest prints a parameter through this function. Without it the struct would be shown as raw
// bytes, here pointer values that say nothing to a reader.
void PrintTo(const OutsideFile& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because HeadlessRun is already a ::testing::Test;
// TestWithParam would bring in a second Test base.
class RefusesAnOutsideFile : public HeadlessRun,
                             public ::testing::WithParamInterface<OutsideFile> {};

TEST_P(RefusesAnOutsideFile, AtOnceWithExitCodeTwo) {
  // In this style the child starts the test binary afresh and runs this test again up to the
  // EXPECT_EXIT, instead of carrying on from a fork of the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const OutsideFile& c = GetParam();
  std::string path = c.path;
  // Parameters are fixed before the test's folder exists, so the placeholder can only be turned
  // into a real path here.
  if (path == "DIR") path = dir.string();
  if (path == "FIFO") {
    path = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  }
  const auto parsed = ParseCommandLine(
      {"--headless", "--frames", "5", c.option, path, "--data-dir", (dir / "data").string()});
  ASSERT_EQ(parsed.error, "");
  // Only the child's exit status and its stderr reach the parent, hence the copy of err to stderr.
  // A read that hangs is ended by SIGALRM after 10 s, which is death by signal and so does not
  // match exit code 2. _Exit leaves at once, without the fixture's TearDown, so the folder stays
  // for the parent to remove.
  EXPECT_EXIT(
      {
        ::alarm(10);
        std::ostringstream out;
        std::ostringstream err;
        const int code = app::RunPomelo(parsed.options, out, err);
        std::fprintf(stderr, "%s", err.str().c_str());
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(2), c.message);
}

// /dev/zero supplies bytes without end, and opening a FIFO for reading waits until someone writes
// to it, so both have to be refused by file type before any reading starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusesAnOutsideFile,
    ::testing::Values(OutsideFile{"TapScriptFolder", "--tap-script", "DIR", "a folder"},
                      OutsideFile{"TapScriptDevZero", "--tap-script", "/dev/zero",
                                  "/dev/zero: cannot read the tap script: not a regular file"},
                      OutsideFile{"TapScriptFifo", "--tap-script", "FIFO", "not a regular file"},
                      OutsideFile{"FontFolder", "--font", "DIR", "--font .*a folder"},
                      OutsideFile{"FontDevZero", "--font", "/dev/zero", "not a regular file"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeadlessRun, ATraceThatCannotBeWrittenEndsWithOneLineAndAFailure) {
  // /dev/full opens normally and then fails each write as a full disk would, so the error arises
  // while the trace is being written, not when it is opened. The code is therefore 1, a failed
  // run, and the newline count shows that 30 frames do not repeat the message.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string err;
  EXPECT_EQ(Run({"--headless", "--frames", "30", "--trace", "/dev/full", "--data-dir",
                 (dir / "data").string()},
                &err),
            1);
  EXPECT_NE(err.find("cannot write the trace to /dev/full"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace

namespace {

// A malformed line makes parse throw, which fails the test. A file that cannot be opened gives an
// empty list instead, so callers check the run's exit code first.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

// Reduces a trace to its scene loads, level starts and analytics events, in file order; the rest
// is dropped. Every analytics event is written as "started" without a look at its report, so this
// suits runs in which no level is finished. Ending tells the two reports apart.
std::vector<std::string> Summary(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> s;
  for (const auto& e : events) {
    const std::string name = e["event"];
    if (name == "scene")
      s.push_back(std::to_string(e["frame"].get<int>()) + " scene " +
                  std::to_string(e["index"].get<int>()));
    if (name == "level") s.push_back("level " + std::to_string(e["number"].get<int>()));
    if (name == "analytics") s.push_back("started " + e["level"].get<std::string>());
  }
  return s;
}

TEST_F(HeadlessRun, NextAndRestartReloadTheGameSceneAndMoveTheProgress) {
  std::ofstream(dir / "taps.txt") << "# next, then restart the new level\n30 next\n60 restart\n";
  const auto trace = dir / "run.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "80", "--tap-script", (dir / "taps.txt").string(),
                 "--trace", trace.string(), "--data-dir", (dir / "data").string()}),
            0);
  // A button pressed in one frame loads its scene in the next: next at 30 gives the scene at 31,
  // restart at 60 gives 61. Next moves from level 1 to 2, and restart starts level 2 again.
  EXPECT_EQ(
      Summary(ReadTrace(trace)),
      (std::vector<std::string>{"0 scene 0", "1 scene 1", "started 1", "level 1", "31 scene 1",
                                "started 2", "level 2", "61 scene 1", "started 2", "level 2"}));
  // The progress is in the database for the next launch.
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--trace", trace.string(), "--data-dir",
                 (dir / "data").string()}),
            0);
  // A launch begins with two scenes, a "started" and then the level, so entry 3 is the level it
  // opened on. The same trace path was used before and its entry 3 was "level 1", so this also
  // shows that a new run replaces the file.
  EXPECT_EQ(Summary(ReadTrace(trace))[3], "level 2");
}

TEST_F(HeadlessRun, TryingALevelKeepsThePlayersProgress) {
  const auto data = (dir / "data").string();
  std::ofstream(dir / "next.txt") << "10 next\n";
  ASSERT_EQ(Run({"--headless", "--frames", "20", "--tap-script", (dir / "next.txt").string(),
                 "--data-dir", data}),
            0);
  const auto trace = dir / "try.jsonl";
  // --level counts from 1, as the traced number does: 5 gives "level 5".
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--level", "5", "--trace", trace.string()}), 0);
  EXPECT_EQ(Summary(ReadTrace(trace))[3], "level 5");
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--trace", trace.string(), "--data-dir", data}), 0);
  // Level 2 is where the single Next of the first run left the folder; a fresh folder would give
  // 1, and the level tried would give 5.
  EXPECT_EQ(Summary(ReadTrace(trace))[3], "level 2");
}

// Two copies on one folder would each keep their progress in memory and write it over the
// other's: the second says so and stops before it opens anything.
TEST_F(HeadlessRun, ASecondCopyOnTheSameDataFolderStopsAndLeavesTheProgressAlone) {
  const auto data = dir / "data";
  std::ofstream(dir / "next.txt") << "10 next\n";
  std::ofstream(dir / "more.txt") << "10 next\n30 next\n50 next\n";
  ASSERT_EQ(Run({"--headless", "--frames", "20", "--tap-script", (dir / "next.txt").string(),
                 "--data-dir", data.string()}),
            0);
  {
    platform::FolderLock::Outcome outcome = platform::FolderLock::Outcome::kFailed;
    std::string why;
    // The lock is held as long as this object lives. It must be released before the last run of
    // the test, which is why it sits in a block of its own.
    auto running = platform::FolderLock::Take(data, &outcome, &why);  // the first copy, playing
    ASSERT_TRUE(running) << why;
    std::string err;
    EXPECT_EQ(Run({"--headless", "--frames", "60", "--tap-script", (dir / "more.txt").string(),
                   "--data-dir", data.string()},
                  &err),
              1);
    EXPECT_NE(err.find("Pomelo is already running with the data folder " + data.string()),
              std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  const auto trace = dir / "after.jsonl";
  ASSERT_EQ(
      Run({"--headless", "--frames", "3", "--trace", trace.string(), "--data-dir", data.string()}),
      0);
  // The refused run's script would have pressed Next three times, from level 2 to level 5. Still
  // being on 2 shows that none of it was played.
  EXPECT_EQ(Summary(ReadTrace(trace))[3], "level 2");
}

TEST_F(HeadlessRun, ALevelOutsideTheSetIsAUsageError) {
  std::string err;
  // The parser accepts 999, since Run expects no parse error; the refusal comes from RunPomelo.
  // Zero, by contrast, is already refused while parsing.
  EXPECT_EQ(Run({"--headless", "--frames", "3", "--level", "999"}, &err), 2);
  EXPECT_NE(err.find("--level 999"), std::string::npos) << err;
}

// The outbox is a table of the save file, which another program may have written: its text
// reaches the terminal escaped.
TEST_F(HeadlessRun, AnalyticsPrintsTheStoredReportsEscaped) {
  {
    std::ostringstream ignored;
    app::Storage storage = app::OpenStorage(dir, ignored);
    // SQLite's char(27) and char(7) put real ESC and BEL bytes into the row, the start of terminal
    // sequences that clear the screen or set the window title.
    ASSERT_TRUE(storage.database->Execute(
        "INSERT INTO outbox(unix_time, event, fields) VALUES(7, 'game' || char(27) || '[2J', "
        "'{\"level\":\"' || char(27) || ']0;owned' || char(7) || '\"}')"));
  }
  std::ostringstream out, err;
  EXPECT_EQ(app::RunPomelo(ParseCommandLine({"--analytics", "--data-dir", dir.string()}).options,
                           out, err),
            0)
      << err.str();
  // One tab-separated line a report. Each control byte comes out as four printable characters, ESC
  // as \x1B and BEL as \x07, while the quotes and braces of the JSON stay as they are.
  EXPECT_EQ(out.str(), "1\t7\tgame\\x1B[2J\t{\"level\":\"\\x1B]0;owned\\x07\"}\n");
}

}  // namespace

namespace {

TEST_F(HeadlessRun, UntilFinishStopsOnceTheFinishScreenHasReported) {
  std::ofstream(dir / "win.txt") << "5 3\n100 1\n";
  const auto trace = dir / "win.jsonl";
  // --until-finish takes the place of --frames as the end of the run; --headless with neither is
  // refused.
  ASSERT_EQ(Run({"--headless", "--until-finish", "--tap-script", (dir / "win.txt").string(),
                 "--trace", trace.string(), "--data-dir", (dir / "data").string()}),
            0);
  const auto events = ReadTrace(trace);
  // -1 stands for no report seen, which the ASSERT_GE below turns into a failure before the frame
  // is used as a limit.
  long long reportFrame = -1;
  for (const auto& e : events) {
    if (e["event"] == "analytics" && e["report"] == "finished") reportFrame = e["frame"];
  }
  ASSERT_GE(reportFrame, 0);
  EXPECT_EQ(events.back()["event"], "board");
  // The run may go on for at most two frames after the report, so it neither waits for a timeout
  // nor stops before the report is written.
  EXPECT_LE(events.back()["frame"].get<long long>(), reportFrame + 2);
}

// The level's end as the trace tells it: the finish, the stars, the reports,
// the scene loads and the levels played.
std::vector<std::string> Ending(const std::vector<nlohmann::json>& events) {
  // In "finished true 1 1" the parts are whether the level was completed, the score and the level.
  // Frames are kept for scene loads only, so the expected lists do not depend on the exact frame
  // of the win.
  std::vector<std::string> s;
  for (const auto& e : events) {
    const std::string name = e["event"];
    if (name == "scene") s.push_back(std::to_string(e["frame"].get<int>()) + " scene");
    if (name == "level") s.push_back("level " + std::to_string(e["number"].get<int>()));
    if (name == "finish") s.push_back(std::string("finish ") + (e["win"] ? "won" : "lost"));
    if (name == "stars") s.push_back("stars " + std::to_string(e["count"].get<int>()));
    if (name == "analytics" && e["report"] == "started") {
      s.push_back("started " + e["level"].get<std::string>());
    }
    if (name == "analytics" && e["report"] == "finished") {
      s.push_back(std::string("finished ") + (e["complete"] ? "true " : "false ") +
                  std::to_string(e["score"].get<int>()) + " " + e["level"].get<std::string>());
    }
  }
  return s;
}

// The parameter is the script command given on the finish screen; both commands must lead to the
// same trace.
class WonThenOn : public HeadlessRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(WonThenOn, TracesTheStarsAndTheReportThenPlaysTheNextLevel) {
  // The tutorial's two taps win the first level in 3 s, well inside three stars;
  // the finish screen has reported by frame 370.
  std::ofstream(dir / "taps.txt") << "5 3\n100 1\n420 " << GetParam() << "\n";
  const auto trace = dir / "run.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "440", "--tap-script", (dir / "taps.txt").string(),
                 "--trace", trace.string(), "--data-dir", (dir / "data").string()}),
            0);
  // The command at frame 420 comes after the report and loads the scene at 421, which leaves time
  // before frame 440 for level 2 to start. The list also shows that the finish, the stars and the
  // report each come once.
  EXPECT_EQ(Ending(ReadTrace(trace)),
            (std::vector<std::string>{"0 scene", "1 scene", "started 1", "level 1", "finish won",
                                      "stars 3", "finished true 1 1", "421 scene", "started 2",
                                      "level 2"}));
}

// What a win leaves in the data folder is on the map and the title when the game starts
// again; scripted runs go straight into the level unless asked for either.
TEST_F(HeadlessRun, AWonLevelsStarsAreOnTheMapAfterTheGameStartsAgain) {
  std::ofstream(dir / "taps.txt") << "5 3\n100 1\n420 next\n";  // won with three stars, then on
  const auto data = (dir / "data").string();
  const auto played = dir / "played.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "440", "--tap-script", (dir / "taps.txt").string(),
                 "--trace", played.string(), "--data-dir", data}),
            0);
  // The scripted run had no --open, so neither screen may appear in its trace.
  for (const auto& e : ReadTrace(played)) {
    EXPECT_NE(e["event"], "map");
    EXPECT_NE(e["event"], "title");
  }

  const auto map = dir / "map.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--open", "map", "--trace", map.string(),
                 "--data-dir", data}),
            0);
  const auto shown = ReadTrace(map);
  // The whole trace is three events: the start-up scene, the scene asked for (index 2 for the map,
  // 3 for the title) and that screen's own event.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1]["event"], "scene");
  EXPECT_EQ(shown[1]["index"], 2);
  EXPECT_EQ(shown[2]["event"], "map");
  EXPECT_EQ(shown[2]["reached"], 2);
  EXPECT_EQ(shown[2]["current"], 2);
  // 21 digits: the three stars won on level 1, then twenty zeros. Level 2 is reached but not yet
  // won, so its digit is still 0.
  EXPECT_EQ(shown[2]["stars"], "3" + std::string(20, '0'));

  const auto title = dir / "title.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--open", "title", "--trace", title.string(),
                 "--data-dir", data}),
            0);
  const auto card = ReadTrace(title);
  ASSERT_EQ(card.size(), 3u);
  EXPECT_EQ(card[1]["index"], 3);
  EXPECT_EQ(card[2]["event"], "title");
  EXPECT_EQ(card[2]["level"], 2);
}

// The parameter is also the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, WonThenOn, ::testing::Values("next", "enter"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(HeadlessRun, ALostLevelThenRestartTracesTheReasonAndTheReportThenPlaysItAgain) {
  // Two taps into the first column, which the rows their turns raise fill; then a turn
  // elsewhere that bursts nothing loses.
  std::ofstream taps(dir / "taps.txt");
  // Twelve taps, 50 frames apart: 10 and 60 go to column 0, and 110 to 560 go to column 4. The
  // board depends on the level and the seed, so changing either can change when, or whether, the
  // level is lost.
  for (int frame = 10; frame < 600; frame += 50) taps << frame << (frame < 100 ? " 0\n" : " 4\n");
  taps << "600 restart\n";
  // Closing writes out the buffered text; without it Run could read an incomplete script. The
  // other tests write through a temporary stream, which closes at the end of its statement.
  taps.close();
  const auto trace = dir / "run.jsonl";
  ASSERT_EQ(Run({"--headless", "--frames", "620", "--level", "4", "--seed", "3", "--tap-script",
                 (dir / "taps.txt").string(), "--trace", trace.string()}),
            0);
  const auto events = ReadTrace(trace);
  EXPECT_EQ(Ending(events),
            (std::vector<std::string>{"0 scene", "1 scene", "started 4", "level 4", "finish lost",
                                      "finished false 0 4", "601 scene", "started 4", "level 4"}));
  for (const auto& e : events) {
    if (e["event"] != "finish") continue;
    const std::string reason = e["reason"];
    // rfind with position 0 tests for a prefix, since the column number after it may vary; the
    // other reason has to match in full.
    EXPECT_TRUE(reason.rfind("No room left in column ", 0) == 0 || reason == "The board is full")
        << reason;
  }
}

}  // namespace

namespace {

using testing_support::ScopedEnv;

struct WindowCase {
  const char* name;
  const char* videoDriver;  // SDL_VIDEODRIVER as the user set it; null when unset
  int exitCode;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowWithoutADisplay : public ::testing::TestWithParam<WindowCase> {
 protected:
  // Only a path: nothing creates the folder here, because the test checks that a run which cannot
  // start has not made it. The process id keeps test processes running side by side apart.
  std::filesystem::path data =
      std::filesystem::temp_directory_path() /
      ("pomelo-window-" + std::to_string(::getpid()) + "-" + GetParam().name);
  void TearDown() override { std::filesystem::remove_all(data); }
};

TEST_P(WindowWithoutADisplay, EndsAtOnceNamingHeadlessUnlessTheUserChoseTheDriver) {
  const WindowCase& c = GetParam();
  // Only the case without a named driver is skipped, since there SDL picks for itself and could
  // find a real display.
  if (!c.videoDriver && std::filesystem::exists("/dev/dri")) {
    GTEST_SKIP() << "SDL may find a console display through /dev/dri here";
  }
  ScopedEnv env;
  // Clears what would lead SDL to an X11 or Wayland display, so the result does not depend on the
  // desktop the tests run on.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) env.Set(name, nullptr);
  env.Set("SDL_VIDEODRIVER", c.videoDriver);

  auto parsed = ParseCommandLine({"--frames", "3", "--data-dir", data.string()});
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out, err;
  EXPECT_EQ(app::RunPomelo(parsed.options, out, err), c.exitCode) << err.str();
  // The dummy driver's run ends normally and may create its data folder, so the checks below apply
  // only to the refused cases.
  if (c.exitCode == 0) return;
  const std::string message = err.str();
  EXPECT_NE(message.find("no display"), std::string::npos) << message;
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_FALSE(std::filesystem::exists(data)) << "a run that cannot start opened the settings";
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, WindowWithoutADisplay,
    ::testing::Values(
        // Left to itself SDL would settle on its offscreen driver: a window nobody sees.
        WindowCase{"NoDriverNamed", nullptr, 1},
        WindowCase{"ANamedDriverThatCannotStart", "x11", 1},
        // Asked for by name, the dummy driver is the user's choice (tests and scripts use it).
        WindowCase{"TheDummyDriverNamedOnPurpose", "dummy", 0}),
    [](const auto& test) { return std::string(test.param.name); });

class AtlasCacheRun : public HeadlessRun {
 protected:
  void SetUp() override {
    // The base class makes the folder first. Pointing XDG_CACHE_HOME into it gives each test an
    // empty cache and keeps the user's own out of the count.
    HeadlessRun::SetUp();
    env_.Set("XDG_CACHE_HOME", (dir / "cache").string().c_str());
  }
  // The files of the game's cache folder.
  std::vector<std::filesystem::path> Kept() const {
    // The error_code forms make a missing folder give an empty list instead of an exception, so
    // "never created" and "created but empty" look the same to the tests.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir / "cache" / "pomelo", ec), end;
         !ec && it != end; it.increment(ec)) {
      files.push_back(it->path());
    }
    return files;
  }
  // Runs the same level with the same seed each time, so two pictures can differ only by how they
  // were drawn. Returns the file's bytes, or an empty string if there is no file.
  std::string Shot(const std::string& name) {
    const std::filesystem::path png = dir / name;
    EXPECT_EQ(Run({"--headless", "--frames", "2", "--level", "3", "--seed", "5", "--screenshot",
                   png.string(), "--data-dir", (dir / "data").string()}),
              0);
    std::ifstream in(png, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScopedEnv env_;
};

TEST_F(AtlasCacheRun, ARunThatNeverDrawsPaintsAndKeepsNothing) {
  // Headless and without --screenshot, this run is the unseen kind, so it has no use for the
  // atlas.
  EXPECT_EQ(Run({"--headless", "--frames", "30", "--data-dir", (dir / "data").string()}), 0);
  EXPECT_TRUE(Kept().empty());
}

TEST_F(AtlasCacheRun, TheFirstPictureKeepsTheAtlasAndTheNextDrawsTheSameFromIt) {
  const std::string painted = Shot("painted.png");
  ASSERT_EQ(Kept().size(), 1u);
  const auto written = std::filesystem::last_write_time(Kept().front());
  const std::string read = Shot("read.png");
  ASSERT_EQ(Kept().size(), 1u);
  // One file with an unchanged write time means the second run read the atlas and did not write it
  // again.
  EXPECT_EQ(std::filesystem::last_write_time(Kept().front()), written) << "painted again";
  EXPECT_FALSE(painted.empty());
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole PNG files. The check
  // above it rules out two missing pictures passing as equal.
  EXPECT_TRUE(painted == read);
}

}  // namespace
