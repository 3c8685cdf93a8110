// Reports go to the save file's outbox, commit with the frame, and stay valid JSON whatever
// the level names and extras contain.
#include "platform/analytics/outbox_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/database.h"
#include "platform/storage/sqlite_settings.h"
#include "tests/platform/storage/scratch_files.h"

namespace platform {
namespace {

using nlohmann::json;

// Truncated to whole seconds, the unit the rows' unix_time is compared in, so a report stored
// within the same second as `before` still passes the >= check.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Databases are opened as locals of the tests, so they close before the fixture destroys the
// directory that holds their files and the stream they were opened with.
class OutboxAnalyticsTest : public ::testing::Test {
 protected:
  // Opening one name twice gives two connections to the same file, which is how a test sees what
  // has been committed and what has not.
  std::unique_ptr<Database> Open(const std::string& name = "save.db") {
    return Database::Open(dir_ / name, errors_);
  }

  // The fields of the only report in a fresh save file after `report` runs and the frame commits.
  json FieldsOf(const std::function<void(Analytics&)>& report) {
    // The counter gives each call its own file (fresh1.db, fresh2.db and so on), so a test that
    // loops over cases never counts rows left by an earlier case.
    std::unique_ptr<Database> database = Open("fresh" + std::to_string(++files_) + ".db");
    OutboxAnalytics analytics(*database);
    report(analytics);
    // No settings object exists here to end the frame, so the commit is made on the database
    // itself.
    database->Commit();
    std::vector<OutboxRow> rows = OutboxAnalytics::ReadOutbox(*database);
    // ASSERT_* needs a void function, so the failure is recorded by hand and a null JSON value
    // goes back, in which the caller finds no fields.
    if (rows.size() != 1) {
      ADD_FAILURE() << rows.size() << " rows";
      return {};
    }
    return json::parse(rows[0].fields);
  }

  scratch::TempDir dir_;
  std::ostringstream errors_;
  int files_ = 0;
};

TEST_F(OutboxAnalyticsTest, ReportsLandWithTheirFieldsAndSurviveReopening) {
  const int64_t before = UnixNow();
  {
    // The inner scope closes this connection, so the rows read below have to come from the file.
    std::unique_ptr<Database> database = Open();
    SqliteSettings settings(*database);
    OutboxAnalytics analytics(*database);
    analytics.GameStarted("12", {{"mode", "daily"}});
    analytics.GameFinished(true, 4200, "12");
    analytics.GameFinished(false, 0, "bonus-3", {{"moves", "17"}, {"booster", "bomb"}});
    settings.CommitFrame();
  }
  const int64_t after = UnixNow();

  std::unique_ptr<Database> database = Open();
  const std::vector<OutboxRow> rows = OutboxAnalytics::ReadOutbox(*database);
  // The loop below indexes `expected` by the row count, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(rows.size(), 3u);

  struct Expected {
    std::string_view event;
    json fields;
  };
  const std::vector<Expected> expected = {
      {kGameStartedEvent, {{"level", "12"}, {"mode", "daily"}}},
      {kGameFinishedEvent, {{"level", "12"}, {"level_complete", true}, {"score", 4200}}},
      {kGameFinishedEvent,
       {{"level", "bonus-3"},
        {"level_complete", false},
        {"score", 0},
        {"moves", "17"},
        {"booster", "bomb"}}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].event, expected[i].event);
    // Comparing parsed values ignores key order and spacing but not types: the score is the number
    // 4200, while the extra "17" stays a string.
    EXPECT_EQ(json::parse(rows[i].fields), expected[i].fields) << rows[i].fields;
    EXPECT_GE(rows[i].unix_time, before);
    EXPECT_LE(rows[i].unix_time, after);
    if (i > 0) {
      EXPECT_GT(rows[i].id, rows[i - 1].id);
    }
  }
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(OutboxAnalyticsTest, AReportCommitsTogetherWithTheFramesSettings) {
  std::unique_ptr<Database> database = Open();
  SqliteSettings settings(*database);
  OutboxAnalytics analytics(*database);
  settings.SetInt("last_level", 7);
  analytics.GameStarted("7");

  // Opened while the first connection still holds both writes uncommitted, so it must see neither.
  std::unique_ptr<Database> other = Open();
  EXPECT_TRUE(OutboxAnalytics::ReadOutbox(*other).empty());
  EXPECT_FALSE(SqliteSettings(*other).HasKey("last_level"));

  // One call publishes both the setting and the report.
  settings.CommitFrame();
  EXPECT_EQ(OutboxAnalytics::ReadOutbox(*other).size(), 1u);
  EXPECT_EQ(SqliteSettings(*other).GetInt("last_level"), 7);
}

TEST_F(OutboxAnalyticsTest, ExtraPropertiesStayValidJsonWhateverTheyHold) {
  struct Case {
    const char* what;
    std::string name;
    std::string value;
    std::string stored;  // what the JSON decodes to
  };
  const std::vector<Case> cases = {
      {"quotes", "hint", R"(press "drop")", R"(press "drop")"},
      {"quotes in the name", R"(the "best" combo)", "4", "4"},
      {"backslashes", "path", R"(levels\12\"x)", R"(levels\12\"x)"},
      {"control characters", "note", "line\nbreak\ttab\x01", "line\nbreak\ttab\x01"},
      {"non-ASCII", "theme", "pomelo 🍊 jardín", "pomelo 🍊 jardín"},
      {"bytes that are not UTF-8", "raw", "ab\xff\xfe", "ab\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json fields = FieldsOf([&](Analytics& a) { a.GameStarted("1", {{c.name, c.value}}); });
    // Must stop the test on a missing name, since operator[] on a const json requires the key to
    // exist.
    ASSERT_TRUE(fields.contains(c.name)) << fields.dump();
    EXPECT_EQ(fields[c.name], c.stored);
  }
}

TEST_F(OutboxAnalyticsTest, ExtrasCannotOverwriteTheReportsOwnFields) {
  const json fields = FieldsOf([](Analytics& a) {
    // Two extras clash with the report's own names and lose: score stays the number 10 and level
    // stays "3". The one that clashes with nothing, streak, is kept.
    a.GameFinished(true, 10, "3", {{"score", "99999"}, {"level", "hacked"}, {"streak", "2"}});
  });
  EXPECT_EQ(fields,
            (json{{"level", "3"}, {"level_complete", true}, {"score", 10}, {"streak", "2"}}));
}

}  // namespace
}  // namespace platform
