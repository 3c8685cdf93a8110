// What SqliteSettings adds over memory: values outlive the process, a frame's writes become
// visible together, and a failed save is retried instead of lost.
#include "platform/storage/sqlite_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/database.h"
#include "tests/platform/storage/quota_vfs.h"
#include "tests/platform/storage/scratch_files.h"
#include "tests/support/named_case.h"

namespace platform {
namespace {

class SqliteSettingsTest : public ::testing::Test {
 protected:
  // One run of the game: a connection and the settings over it, closed in the right order.
  struct Session {
    std::unique_ptr<Database> database;
    std::unique_ptr<SqliteSettings> settings;
  };

  Session Open() {
    Session session;
    session.database = Database::Open(file_, errors_);
    if (session.database) session.settings = std::make_unique<SqliteSettings>(*session.database);
    return session;
  }

  scratch::TempDir dir_;
  std::filesystem::path file_ = dir_ / "save.db";
  std::ostringstream errors_;
};

TEST_F(SqliteSettingsTest, ValuesSurviveReopening) {
  const std::string odd_key = "player's \"best\" – 🍊";
  {
    Session game = Open();
    ASSERT_TRUE(game.database);
    Settings& settings = *game.settings;
    settings.SetInt("level", 12);
    settings.SetInt(odd_key, std::numeric_limits<int>::min());
    settings.SetFloat("volume", 0.8f);
    settings.SetFloat("not_a_number", std::numeric_limits<float>::quiet_NaN());
    settings.SetInt("changed_type", 5);
    settings.CommitFrame();
    settings.SetFloat("changed_type", 1.5f);
    settings.SetInt("level", 13);
    settings.CommitFrame();
  }
  Session game = Open();
  ASSERT_TRUE(game.database);
  const Settings& settings = *game.settings;
  EXPECT_EQ(settings.GetInt("level"), 13);
  EXPECT_EQ(settings.GetInt(odd_key), std::numeric_limits<int>::min());
  EXPECT_EQ(settings.GetFloat("volume"), 0.8f);
  EXPECT_TRUE(std::isnan(settings.GetFloat("not_a_number")));
  EXPECT_EQ(settings.GetFloat("changed_type"), 1.5f);
  EXPECT_EQ(settings.GetInt("changed_type"), 0);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(SqliteSettingsTest, DeleteAllSurvivesReopening) {
  {
    Session game = Open();
    game.settings->SetInt("old", 1);
    game.settings->SetFloat("older", 2.0f);
    game.settings->CommitFrame();
    game.settings->DeleteAll();
    game.settings->SetInt("new", 3);
    game.settings->CommitFrame();
  }
  Session game = Open();
  EXPECT_FALSE(game.settings->HasKey("old"));
  EXPECT_FALSE(game.settings->HasKey("older"));
  EXPECT_EQ(game.settings->GetInt("new"), 3);
}

// A file written by something else may hold anything in a row. A value that is no value of its
// kind reads as missing (never as a number it was wrapped or converted to), is named with what
// it was, and stays in the file; the values next to it read as stored.
TEST_F(SqliteSettingsTest, AStoredValueThatIsNoValueOfItsKindReadsAsMissingAndIsNamed) {
  {
    Session game = Open();
    ASSERT_TRUE(game.database->Execute(
        "INSERT INTO settings(key, kind, value) VALUES "
        "('text', 'int', 'loud'), ('null', 'int', NULL), ('blob', 'int', x'010203'), "
        "('real', 'int', 2.5), ('huge', 'int', 1e300), ('above', 'int', 1099511627781), "
        "('lowest', 'int', -9223372036854775808), ('word', 'float', 'fast'), "
        "('past', 'float', 1e300), ('long', 'int', '" +
        std::string(100, 'x') +
        "'), ('esc', 'int', 'a' || char(27) || '[2J'), "
        "('least', 'int', -2147483648), "
        "('whole', 'float', 3), ('infinite', 'float', 9e999), ('nan', 'float', NULL)"));
  }
  Session game = Open();
  const std::vector<UnreadSetting> expected = {
      {"text", "int", "the text 'loud'"},
      {"null", "int", "NULL"},
      {"blob", "int", "a blob of 3 bytes"},
      {"real", "int", "the real number 2.5"},
      {"huge", "int", "the real number 1e+300"},
      {"above", "int", "the integer 1099511627781"},
      {"lowest", "int", "the integer -9223372036854775808"},
      {"word", "float", "the text 'fast'"},
      {"past", "float", "the real number 1e+300"},
      {"long", "int", "the text '" + std::string(40, 'x') + "...'"},
      {"esc", "int", "the text 'a\\x1B[2J'"},
  };
  std::vector<UnreadSetting> unread = game.settings->UnreadSettings();
  auto byKey = [](const UnreadSetting& a, const UnreadSetting& b) { return a.key < b.key; };
  std::vector<UnreadSetting> sorted = expected;
  std::sort(unread.begin(), unread.end(), byKey);
  std::sort(sorted.begin(), sorted.end(), byKey);
  ASSERT_EQ(unread.size(), sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(unread[i].key, sorted[i].key);
    EXPECT_EQ(unread[i].kind, sorted[i].kind) << sorted[i].key;
    EXPECT_EQ(unread[i].found, sorted[i].found) << sorted[i].key;
    EXPECT_FALSE(game.settings->HasKey(sorted[i].key)) << sorted[i].key;
  }
  EXPECT_EQ(game.settings->GetInt("least"), std::numeric_limits<int>::min());
  EXPECT_EQ(game.settings->GetFloat("whole"), 3.0f);
  EXPECT_EQ(game.settings->GetFloat("infinite"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(game.settings->GetFloat("nan")));
  // Nothing was written: the next launch finds the same.
  game.settings->CommitFrame();
  EXPECT_EQ(Open().settings->UnreadSettings().size(), sorted.size());
}

TEST_F(SqliteSettingsTest, AFramesWritesReachTheFileTogetherAtCommitFrame) {
  Session game = Open();
  game.settings->SetInt("coins", 10);
  game.settings->SetInt("gems", 2);

  // A second connection sees what a fresh launch would see.
  EXPECT_FALSE(Open().settings->HasKey("coins"));

  game.settings->CommitFrame();
  Session launch = Open();
  EXPECT_EQ(launch.settings->GetInt("coins"), 10);
  EXPECT_EQ(launch.settings->GetInt("gems"), 2);
}

TEST_F(SqliteSettingsTest, CommittedValuesSurviveTheProcessBeingKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No gtest assertions here: this is a copy of the test process that must die by SIGKILL.
    std::ostringstream errors;
    std::unique_ptr<Database> database = Database::Open(file_, errors);
    if (!database) _exit(1);
    SqliteSettings settings(*database);
    settings.SetInt("high_score", 9001);
    settings.SetFloat("volume", 0.25f);
    settings.CommitFrame();
    settings.SetInt("mid_frame", 1);  // this frame never ends
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  Session game = Open();
  ASSERT_TRUE(game.database);
  EXPECT_EQ(game.settings->GetInt("high_score"), 9001);
  EXPECT_EQ(game.settings->GetFloat("volume"), 0.25f);
  EXPECT_FALSE(game.settings->HasKey("mid_frame"));
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(SqliteSettingsTest, AFailedSaveIsRetriedWithoutLosingWhatWasStored) {
  const std::string long_key(20000, 'k');  // needs new pages, which a full file cannot give
  Session game = Open();
  game.settings->SetInt("volume", 3);
  game.settings->CommitFrame();

  // Make the file "full" at its current size, as a full disk would.
  ASSERT_TRUE(game.database->Execute("PRAGMA max_page_count = 1"));
  game.settings->SetInt(long_key, 1);
  game.settings->SetInt("volume", 9);
  game.settings->CommitFrame();
  game.settings->CommitFrame();

  EXPECT_EQ(game.settings->GetInt("volume"), 9) << "memory stays right while saving fails";
  EXPECT_EQ(Open().settings->GetInt("volume"), 3) << "a half-saved frame must not reach the file";

  ASSERT_TRUE(game.database->Execute("PRAGMA max_page_count = 1000000"));
  game.settings->CommitFrame();
  EXPECT_EQ(Open().settings->GetInt(long_key), 1);
  game.settings->Checkpoint();
  Session launch = Open();
  EXPECT_EQ(launch.settings->GetInt("volume"), 9);
  EXPECT_EQ(launch.settings->GetInt(long_key), 1);

  // Two failed frames, one line, then one when it works again (told at the checkpoint after the
  // good frame): a full disk must not flood the log every frame.
  const std::string log = errors_.str();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find(file_.string() + ": progress is not being saved ("), std::string::npos) << log;
  EXPECT_NE(log.find(file_.string() + ": progress is being saved again\n"), std::string::npos)
      << log;
}

// Another program holding the file's write lock: the checkpoint at a scene load fails first, and
// every frame's save after it; the player is told plainly that progress is not being saved, once,
// and again once it is.
TEST_F(SqliteSettingsTest, SavesBlockedByAnotherProgramAreToldOnceAndSoIsTheirReturn) {
  Session game = Open();
  game.settings->SetInt("level", 1);
  game.settings->CommitFrame();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  const auto exec = [&](const char* sql) {
    return sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    errors_.str("");
    ASSERT_TRUE(exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(exec("INSERT OR REPLACE INTO settings(key, kind, value) VALUES ('x', 'int', 1)"));
    game.settings->Checkpoint();
    for (int frame = 0; frame < 5; ++frame) {
      game.settings->SetInt("level", 10 * round + frame + 2);
      game.settings->CommitFrame();
    }
    const std::string blocked = errors_.str();
    EXPECT_EQ(std::count(blocked.begin(), blocked.end(), '\n'), 2) << blocked;
    EXPECT_NE(blocked.find("progress is not being saved (database is locked)"), std::string::npos)
        << blocked;

    ASSERT_TRUE(exec("ROLLBACK"));
    errors_.str("");
    game.settings->CommitFrame();
    game.settings->Checkpoint();
    EXPECT_EQ(errors_.str(), "save file " + file_.string() + ": progress is being saved again\n");
    EXPECT_EQ(Open().settings->GetInt("level"), 10 * round + 6);
  }
  sqlite3_close(other);
}

// A power cut after a scene load loses nothing: the file alone, without its log, holds it all.
TEST_F(SqliteSettingsTest, ACheckpointLeavesEverythingInTheFileItself) {
  {
    Session game = Open();
    for (int frame = 0; frame < 50; ++frame) {
      game.settings->SetInt("frame", frame);
      game.settings->CommitFrame();
    }
    game.settings->SetInt("unsaved_at_quit", 1);
    game.settings->Checkpoint();
    std::filesystem::copy_file(file_, dir_ / "alone.db");
  }
  file_ = dir_ / "alone.db";
  Session game = Open();
  EXPECT_EQ(game.settings->GetInt("frame"), 49);
  EXPECT_EQ(game.settings->GetInt("unsaved_at_quit"), 1);
}

std::uintmax_t SizeOrZero(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Only scene loads emptied the log, so a long level grew it by a page a frame. It is copied into
// the file as it goes, and written over from its start.
TEST_F(SqliteSettingsTest, ALongSceneKeepsTheLogSmall) {
  Session game = Open();
  std::uintmax_t largest = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    game.settings->SetInt("frame", frame);
    game.settings->CommitFrame();
    game.database->WaitForLogCopies();
    largest = std::max(largest, SizeOrZero(file_.string() + "-wal"));
  }
  EXPECT_LE(largest, 128u * 1024) << "the log grew through the scene";
  EXPECT_EQ(Open().settings->GetInt("frame"), 2999);
  EXPECT_EQ(errors_.str(), "");
}

// A disk that fills up during play, through many scene loads. Saving that goes on in the space
// the log already has is not stopped; saving that needs more space stops, is told once, and its
// return once, however many scene loads come in between.
struct FullDiskCase {
  const char* name;
  bool newKeys;  // each frame stores a new key, so the file itself must grow
};
using testing_support::PrintTo;

class FullDisk : public SqliteSettingsTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, IsToldOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
  scratch::QuotaDisk disk(dir_.path());
  Session game = Open();
  int frame = 0;
  // One scene: frames that each store something, then the load's checkpoint.
  const auto scene = [&] {
    for (int i = 0; i < 60; ++i, ++frame) {
      game.settings->SetInt("frame", frame);
      if (GetParam().newKeys) game.settings->SetInt("record_" + std::to_string(frame), frame);
      game.settings->CommitFrame();
      game.database->WaitForLogCopies();
    }
    game.settings->Checkpoint();
  };
  scene();
  scene();
  // The disk fills in the middle of a scene.
  for (int i = 0; i < 30; ++i, ++frame) {
    game.settings->SetInt("frame", frame);
    game.settings->CommitFrame();
    game.database->WaitForLogCopies();
  }
  disk.SetQuota(scratch::QuotaDisk::Used());
  for (int i = 0; i < 20; ++i) scene();
  const std::string whileFull = errors_.str();
  const long stops = std::count(whileFull.begin(), whileFull.end(), '\n');
  if (GetParam().newKeys) {
    EXPECT_EQ(whileFull, "save file " + file_.string() +
                             ": progress is not being saved (database or disk is full); playing "
                             "on, trying again every frame\n");
  } else {
    EXPECT_EQ(whileFull, "") << "the log's own space is enough to go on saving";
    EXPECT_EQ(Open().settings->GetInt("frame"), frame - 1);
  }

  disk.SetQuota(-1);
  scene();
  scene();
  EXPECT_EQ(errors_.str(), whileFull + (stops > 0 ? "save file " + file_.string() +
                                                        ": progress is being saved again\n"
                                                  : ""));
  Session launch = Open();
  EXPECT_EQ(launch.settings->GetInt("frame"), frame - 1);
  if (GetParam().newKeys) {
    EXPECT_EQ(launch.settings->GetInt("record_1000"), 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Saving, FullDisk,
                         ::testing::Values(FullDiskCase{"OnTheKeysItHas", false},
                                           FullDiskCase{"OnNewKeys", true}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& test) {
                           return test.param.name;
                         });

}  // namespace
}  // namespace platform
