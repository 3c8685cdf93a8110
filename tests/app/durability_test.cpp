// The game killed at random frames loses nothing it had saved: a copy of the game plays a
// scripted level, is killed with SIGKILL, and its data folder, reopened as the next launch
// would, must hold exactly what an uninterrupted run holds after the last frame the killed one
// finished. A copy stopped by SIGTERM or SIGINT holds exactly that too, and says it was stopped.
// The game is deterministic by seed, so one uninterrupted run, followed frame by frame, gives the
// state after every frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_run.h"
#include "app/storage_setup.h"
#include "app/tap_script.h"
#include "platform/analytics/outbox_analytics.h"
#include "platform/storage/statement.h"

namespace {

namespace fs = std::filesystem;

// The first level's two tutorial taps, the finish screen's Next (a scene load), then turns on
// the second level.
constexpr const char* kScript = "5 3\n100 1\n210 next\n250 0\n300 2\n350 4\n400 1\n";
constexpr long long kFrames = 460;
constexpr int kKillsPerKind = 5;
constexpr int kKillsAnywhere = 7;
// A kind of moment no kill has landed in after its five gets this many more tries.
constexpr int kExtraTries = 10;

// Everything a launch would find in the data folder: the settings (with their types) and the
// analytics outbox (without the report times, which are the wall clock's).
struct Stored {
  std::map<std::string, std::string> settings;
  std::vector<std::string> outbox;
  bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stored& s) {
  for (const auto& [key, value] : s.settings) os << key << '=' << value << ' ';
  os << "| " << s.outbox.size() << " reports";
  for (const auto& report : s.outbox) os << ' ' << report;
  return os;
}

Stored Read(const app::Storage& storage) {
  Stored s;
  for (const std::string& key : storage.settings->Keys()) {
    const int number = storage.settings->GetInt(key);
    const float real = storage.settings->GetFloat(key);
    s.settings[key] = number != 0 || std::bit_cast<std::uint32_t>(real) == 0
                          ? "int " + std::to_string(number)
                          : "float " + std::to_string(std::bit_cast<std::uint32_t>(real));
  }
  if (storage.database) {
    for (const auto& row : platform::OutboxAnalytics::ReadOutbox(*storage.database)) {
      s.outbox.push_back(row.event + " " + row.fields);
    }
  }
  return s;
}

// The moments a kill must land in at least once.
struct Moment {
  const char* name;
  long long first, last;  // frames, both included
};

class Durability : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pomelo-durability-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "taps.txt") << kScript;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Args(const fs::path& data) const {
    return {"--headless",
            "--frames",
            std::to_string(kFrames),
            "--tap-script",
            (dir_ / "taps.txt").string(),
            "--data-dir",
            data.string()};
  }

  // The uninterrupted run, in this process: what is stored after each frame, and the trace.
  void RunReference() {
    std::vector<std::string> args = Args(dir_ / "reference");
    args.insert(args.end(), {"--trace", (dir_ / "reference.jsonl").string()});
    const app::ParseResult parsed = app::ParseCommandLine(args);
    ASSERT_EQ(parsed.error, "");
    const app::TapScript script = app::LoadTapScript(*parsed.options.tapScript);
    ASSERT_EQ(script.error, "");
    app::GameRun run(parsed.options, script);
    run.ObserveFrames([&](long long frame, const app::Storage& storage) {
      ASSERT_EQ(frame, static_cast<long long>(afterFrame_.size()));
      afterFrame_.push_back(Read(storage));
    });
    std::ostringstream out, err;
    ASSERT_EQ(run.Play(out, err), 0) << err.str();
    ASSERT_EQ(afterFrame_.size(), static_cast<std::size_t>(kFrames));
  }

  // Where the script's moments fall, from the reference run's trace.
  std::vector<Moment> Moments() const {
    std::vector<long long> taps, landings, scenes;
    std::ifstream in(dir_ / "reference.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json e = nlohmann::json::parse(line);
      const long long frame = e["frame"];
      if (e["event"] == "tap" && e["accepted"] == true) taps.push_back(frame);
      if (e["event"] == "landed") landings.push_back(frame);
      if (e["event"] == "scene") scenes.push_back(frame);
    }
    EXPECT_GE(taps.size(), 3u);
    EXPECT_GE(landings.size(), 3u);
    EXPECT_EQ(scenes.size(), 3u) << "start-up, the game, the game again after Next";
    if (taps.size() < 3 || landings.size() < 3 || scenes.size() < 3) return {};
    return {{"start-up", 0, scenes[1] + 1},
            {"the first tutorial step", taps[0], landings[0]},
            {"the second tutorial step", taps[1], landings[1]},
            {"the scene load after Next", scenes[2], scenes[2]},
            {"a turn of the second level", taps[2], landings[2]}};
  }

  struct Kill {
    long long lastFinished = -1;  // the last frame the killed copy marked as finished
    bool killed = false;          // false when it ended by itself before the kill
    int status = 0;               // as waitpid gives it
  };

  // Starts a copy of the game with `args` and sends it `signal` as soon as it has finished frame
  // `target - 1`, so the signal falls in frame `target` or a few frames later. Its marks come on
  // a socket with the smallest send buffer there is, which holds a few of them: a copy that
  // runs while this process waits for the CPU (a busy machine) blocks a few frames on, where a
  // pipe would let it run a few thousand frames past the target.
  Kill RunAndKill(long long target, std::vector<std::string> args, int signal = SIGKILL) const {
    args.push_back("--mark-frames");
    int marks[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, marks), 0);
    const int smallest = 1;
    EXPECT_EQ(::setsockopt(marks[1], SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(marks[1], 2);
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      std::vector<char*> argv;
      std::string program = POMELO_BINARY;
      argv.push_back(program.data());
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(marks[1]);
    Kill kill;
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(marks[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(got));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
           pending.erase(0, end + 1)) {
        long long frame = -1;
        if (std::sscanf(pending.c_str(), "frame %lld", &frame) != 1) continue;
        kill.lastFinished = std::max(kill.lastFinished, frame);
        if (!kill.killed && frame >= target - 1) {
          ::kill(child, signal);
          kill.killed = true;
        }
      }
    }
    if (!kill.killed && target <= 0) {
      ::kill(child, signal);
      kill.killed = true;
    }
    ::close(marks[0]);
    EXPECT_EQ(::waitpid(child, &kill.status, 0), child);
    return kill;
  }

  fs::path dir_;
  std::vector<Stored> afterFrame_;
};

TEST_F(Durability, AKilledGameKeepsExactlyWhatItsLastFinishedFrameSaved) {
  RunReference();
  if (HasFatalFailure()) return;
  const std::vector<Moment> moments = Moments();
  ASSERT_FALSE(moments.empty());

  std::mt19937 random(20261223);
  int runs = 0, killsSurvived = 0, commitsBeforeTheirMark = 0;
  std::vector<int> landedIn(moments.size(), 0);
  auto killAt = [&](long long target) {
    const fs::path data = dir_ / ("killed-" + std::to_string(runs++));
    const Kill kill = RunAndKill(target, Args(data));
    // A kill aimed at the last frames can arrive after the game has ended by
    // itself; the stored settings are then the finished run's, as checked.
    const bool ended = WIFEXITED(kill.status) && WEXITSTATUS(kill.status) == 0;
    EXPECT_TRUE(ended ||
                (kill.killed && WIFSIGNALED(kill.status) && WTERMSIG(kill.status) == SIGKILL))
        << "status " << kill.status;
    if (!kill.killed) return;
    const long long landed = kill.lastFinished + 1;
    for (std::size_t m = 0; m < moments.size(); ++m) {
      if (landed >= moments[m].first && landed <= moments[m].last) ++landedIn[m];
    }
    std::ostringstream err;
    const app::Storage reopened = app::OpenStorage(data, err);
    ASSERT_TRUE(reopened.database) << err.str();
    EXPECT_EQ(err.str(), "") << "a killed game's folder opens cleanly";
    const Stored stored = Read(reopened);
    const Stored none;
    const Stored& expected = kill.lastFinished >= 0 ? afterFrame_[kill.lastFinished] : none;
    // The kill may fall after a frame's save and before its mark: then the next frame's state.
    if (stored != expected && landed < kFrames && stored == afterFrame_[landed]) {
      ++commitsBeforeTheirMark;
    } else {
      EXPECT_EQ(stored, expected) << "killed after frame " << kill.lastFinished;
    }
    ++killsSurvived;
  };

  for (std::size_t m = 0; m < moments.size(); ++m) {
    std::uniform_int_distribution<long long> inside(moments[m].first, moments[m].last);
    for (int i = 0; i < kKillsPerKind; ++i) killAt(inside(random));
  }
  std::uniform_int_distribution<long long> anywhere(0, kFrames - 1);
  for (int i = 0; i < kKillsAnywhere; ++i) killAt(anywhere(random));
  for (std::size_t m = 0; m < moments.size(); ++m) {
    std::uniform_int_distribution<long long> inside(moments[m].first, moments[m].last);
    for (int extra = 0; landedIn[m] == 0 && extra < kExtraTries; ++extra) killAt(inside(random));
    EXPECT_GT(landedIn[m], 0) << "no kill landed in " << moments[m].name;
  }

  EXPECT_GE(killsSurvived, 30);
  std::ostringstream where;
  for (std::size_t m = 0; m < moments.size(); ++m) {
    where << ", " << landedIn[m] << " in " << moments[m].name;
  }
  std::printf("%d kills survived (%d fell between a frame's save and its mark)%s\n", killsSurvived,
              commitsBeforeTheirMark, where.str().c_str());
}

// The trace's lines, each of them whole (JSON that parses, ended by a newline).
std::vector<nlohmann::json> TraceLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the trace ends inside a line";
  std::vector<nlohmann::json> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
    EXPECT_FALSE(lines.back().is_discarded()) << "a broken trace line: " << line;
  }
  return lines;
}

// SIGTERM (a system shutting down, kill) and SIGINT (Ctrl+C) stop a long run between two
// frames: the frame under way finishes and is saved, the trace holds every event up to it and
// its closing board, the database is whole, and the exit code says the run was stopped.
TEST_F(Durability, AStopSignalFinishesTheFrameSavesItAndExitsWith128PlusTheSignal) {
  RunReference();
  if (HasFatalFailure()) return;
  const std::vector<nlohmann::json> reference = TraceLines(dir_ / "reference.jsonl");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    const std::string name = std::string("stopped-").append(sigabbrev_np(signal));
    const fs::path data = dir_ / name;
    const fs::path trace = dir_ / (name + ".jsonl");
    std::vector<std::string> args = Args(data);
    args[2] = std::to_string(kFrames * 1000);  // --frames: far more than it plays
    args.insert(args.end(), {"--trace", trace.string()});
    const Kill kill = RunAndKill(kFrames / 2, args, signal);
    ASSERT_TRUE(kill.killed);
    EXPECT_TRUE(WIFEXITED(kill.status) && WEXITSTATUS(kill.status) == 128 + signal)
        << "status " << kill.status;
    const long long last = kill.lastFinished;
    ASSERT_GE(last, kFrames / 2 - 1);
    ASSERT_LT(last, kFrames) << "the signal landed after the reference run's end";

    std::ostringstream err;
    const app::Storage reopened = app::OpenStorage(data, err);
    ASSERT_TRUE(reopened.database) << err.str();
    EXPECT_EQ(err.str(), "") << "a stopped game's folder opens cleanly";
    platform::Statement check = reopened.database->Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.ColumnText(0), "ok");
    EXPECT_EQ(Read(reopened), afterFrame_[last]) << "stopped after frame " << last;

    std::vector<nlohmann::json> stopped = TraceLines(trace);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped.back()["event"], "board") << "the run's closing line";
    EXPECT_EQ(stopped.back()["frame"], last + 1);
    stopped.pop_back();
    std::vector<nlohmann::json> upToLast;
    for (const nlohmann::json& e : reference) {
      if (e["frame"] <= last) upToLast.push_back(e);
    }
    EXPECT_EQ(stopped, upToLast);
  }
}

}  // namespace
