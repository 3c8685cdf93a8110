// What a run may do to the player's data folder: a fixed-level run changes no stored setting but
// keeps its reports, and a folder the game may not write is played from, unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/storage_setup.h"
#include "content/game_assets.h"
#include "platform/analytics/outbox_analytics.h"

namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
 protected:
  // A scratch folder of this test under `root`.
  explicit DataFolder(const fs::path& root = fs::temp_directory_path())
      : dir_(root / ("pomelo-data-folder-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        data_(dir_ / "data") {}

  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(data_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  int Run(std::vector<std::string> args, std::string* err = nullptr) const {
    const app::ParseResult parsed = app::ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, errors;
    const int code = app::RunPomelo(parsed.options, out, errors);
    if (err) *err = errors.str();
    return code;
  }

  // A player's folder: the first level won and Next pressed, and settings of every kind.
  void StoreAGame() {
    std::ofstream(dir_ / "next.txt") << "10 next\n";
    ASSERT_EQ(Run({"--headless", "--frames", "20", "--tap-script", (dir_ / "next.txt").string(),
                   "--data-dir", data_.string()}),
              0);
    std::ostringstream ignored;
    app::Storage storage = app::OpenStorage(data_, ignored);
    storage.settings->SetInt("Volume", 35);
    storage.settings->SetInt("Stars0", 3);
    storage.settings->SetFloat("BestSeconds0", 12.5f);
    storage.settings->SetInt("FirstTutorial", 1);
    storage.settings->SetInt("SecondTutorial", 1);
    storage.settings->Checkpoint();
  }

  // Every stored setting with its type, and the outbox's reports, as a launch would find them.
  struct Stored {
    std::map<std::string, std::string> settings;
    std::vector<std::string> reports;
  };
  Stored Read() const {
    std::ostringstream ignored;
    const app::Storage storage = app::OpenStorage(data_, ignored);
    Stored s;
    for (const std::string& key : storage.settings->Keys()) {
      s.settings[key] = std::to_string(storage.settings->GetInt(key)) + " / " +
                        std::to_string(storage.settings->GetFloat(key));
    }
    EXPECT_TRUE(storage.database);
    if (!storage.database) return s;
    for (const auto& row : platform::OutboxAnalytics::ReadOutbox(*storage.database)) {
      s.reports.push_back(row.event + " " + row.fields);
    }
    return s;
  }

  fs::path dir_;
  fs::path data_;
};

std::string LevelOf(const fs::path& trace) {
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    if (e["event"] == "level") return std::to_string(e["number"].get<int>());
  }
  return "none";
}

// The level's rules erase every stored setting at each load; on a player's folder that wiped
// their stars, best times, volume and tutorial flags.
TEST_F(DataFolder, AFixedLevelRunChangesNoStoredSettingAndItsReportsReachTheOutbox) {
  StoreAGame();
  const Stored before = Read();
  ASSERT_GE(before.settings.size(), 7u);

  // Next on the fixed level stores its number, and the load after erases everything again.
  std::ofstream(dir_ / "fixed.txt") << "10 next\n30 restart\n";
  const fs::path trace = dir_ / "fixed.jsonl";
  std::string err;
  ASSERT_EQ(
      Run({"--headless", "--frames", "40", "--level", "5", "--tap-script",
           (dir_ / "fixed.txt").string(), "--trace", trace.string(), "--data-dir", data_.string()},
          &err),
      0)
      << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(LevelOf(trace), "5");

  const Stored after = Read();
  EXPECT_EQ(after.settings, before.settings);
  ASSERT_EQ(after.reports.size(), before.reports.size() + 3) << "three loads of level 5";
  for (std::size_t i = before.reports.size(); i < after.reports.size(); ++i) {
    EXPECT_EQ(after.reports[i], R"(game_started {"level":"5"})");
  }

  // And the folder's own game goes on where it was.
  const fs::path next = dir_ / "next.jsonl";
  ASSERT_EQ(
      Run({"--headless", "--frames", "3", "--trace", next.string(), "--data-dir", data_.string()}),
      0);
  EXPECT_EQ(LevelOf(next), "2");
}

std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
  }
  return files;
}

// A damaged file is the player's game's to set aside; a scratch run left nothing of it where
// it was, and a fresh file in its place.
TEST_F(DataFolder, AFixedLevelRunLeavesADamagedFileAsItIs) {
  fs::create_directories(data_);
  std::ofstream(data_ / "settings.db", std::ios::binary) << std::string(4096, 'x');
  const auto files = FilesIn(data_);
  std::string err;
  EXPECT_EQ(
      Run({"--headless", "--frames", "3", "--level", "2", "--data-dir", data_.string()}, &err), 0);
  EXPECT_EQ(err, "save file " + (data_ / "settings.db").string() +
                     " is damaged (file is not a database); left as it is\n"
                     "pomelo: trying the level on fresh settings, its reports kept in memory\n");
  auto now = FilesIn(data_);
  now.erase("pomelo.lock");
  EXPECT_TRUE(now == files) << "the folder changed";
}

// A folder the game may not write held the player's progress, which the game did not show:
// it started at the first level. It is played from now, and left exactly as it was, whether the
// file's log is beside it or was copied into it (the file alone, which needs a share of memory
// that a read-only folder cannot be given).
class ReadOnlyFolder : public DataFolder, public ::testing::WithParamInterface<bool> {
 protected:
  // The game runs as a user without rights here, who must reach the folder: the test's own
  // scratch folder may sit in a tree only its owner can open (a clone made by mktemp -d).
  ReadOnlyFolder() : DataFolder("/tmp") {}
};

TEST_P(ReadOnlyFolder, IsPlayedFromWithoutSavingAndLeftAsItWas) {
  StoreAGame();
  if (!GetParam()) {
    {
      std::ostringstream ignored;
      app::Storage storage = app::OpenStorage(data_, ignored);
      ASSERT_TRUE(storage.database->Execute("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    fs::remove(data_ / "settings.db-wal");
    fs::remove(data_ / "settings.db-shm");
  }
  const fs::path out = dir_ / "out";
  fs::create_directories(out);
  fs::permissions(out, fs::perms::all);
  // The game's files too, for the same reason as the folder's place.
  const fs::path assets = dir_ / "assets";
  fs::copy(content::DefaultAssetsDir(), assets, fs::copy_options::recursive);
  std::ofstream(dir_ / "taps.txt") << "5 3\n60 next\n";
  fs::permissions(dir_ / "taps.txt", fs::perms::all);
  const auto files = FilesIn(data_);
  fs::permissions(data_, fs::perms::owner_all, fs::perm_options::remove);
  fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  for (const auto& [name, bytes] : files) {
    fs::permissions(data_ / name,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }

  // Root writes through any permission bits, so the game runs as a user without rights here.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No gtest assertions in the copy of the test process.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    if (::access(data_.c_str(), W_OK) == 0) ::_exit(101);
    const app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--frames", "80", "--tap-script", (dir_ / "taps.txt").string(), "--trace",
         (out / "run.jsonl").string(), "--data-dir", data_.string(), "--assets", assets.string()});
    std::ostringstream ignored, err;
    const int code = app::RunPomelo(parsed.options, ignored, err);
    std::ofstream(out / "err.txt") << err.str();
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_NE(WEXITSTATUS(status), 100) << "cannot run as another user here";
  ASSERT_NE(WEXITSTATUS(status), 101) << "the folder still takes writes";
  std::ifstream errFile(out / "err.txt");
  const std::string err{std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>()};
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;

  EXPECT_EQ(err, "pomelo: the data folder " + data_.string() +
                     " is read-only: playing from its stored progress without saving\n");
  EXPECT_EQ(LevelOf(out / "run.jsonl"), "2");
  EXPECT_TRUE(FilesIn(data_) == files) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(Log, ReadOnlyFolder, ::testing::Bool(), [](const auto& test) {
  return std::string(test.param ? "BesideTheFile" : "CopiedIntoIt");
});

}  // namespace
