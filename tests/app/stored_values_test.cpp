// Bad values in the save file, written straight into it as another program
// might: each reads as its default wherever the game reads it, and the game
// says so once as it starts, one line naming the key and what was found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_run.h"
#include "app/storage_setup.h"
#include "game/hints/hint_book.h"
#include "shell/level_records.h"
#include "shell/map_unlock.h"
#include "shell/player_prefs.h"
#include "shell/progress.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: the key, kind and value to plant in the store, and the words the game must
// say about them. The three are pasted into the SQL without escaping, so a text value brings its
// own quotes ('five') and an expression such as 'x' || char(27) || '[2J' is worked out by SQLite.
struct BadValue {
  // Names the test and ends the folder's name, so it must be unique in the table and hold nothing
  // but letters, digits and underscores.
  const char* name;
  const char* key;
  // Stored beside the value and independent of its SQL type: 3 of kind "float" is "the float 3",
  // while 2.5 of kind "int" "holds the real number 2.5".
  const char* kind;
  const char* value;  // as SQL writes it
  const char* said;   // after "stored setting "key" "
  /// What the game reads from the store, when the level it plays does not show it.
  std::function<void(const platform::Settings&)> reads = nullptr;
};
using testing_support::PrintTo;

// The shipped set (21 levels); the player stands on the fourth, the first three won.
constexpr const char* kGoodProgress =
    "INSERT INTO settings(key, kind, value) VALUES ('level', 'int', 3), "
    "('currentLevel', 'int', 3), ('Stars0', 'int', 3), ('Stars1', 'int', 2), "
    "('Stars2', 'int', 1), ('BestSeconds0', 'float', 20.5), ('FirstTutorial', 'int', 1), "
    "('SecondTutorial', 'int', 1), ('Volume', 'int', 40), ('Currency', 'float', 12)";

// Gives each case a data folder of its own, so a value planted by one is never found by another.
class StoredValues : public ::testing::TestWithParam<BadValue> {
 protected:
  // GetParam() may be called in this initialiser because GoogleTest sets the parameter before it
  // constructs the fixture.
  fs::path dir =
      fs::temp_directory_path() /
      ("pomelo-stored-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       GetParam().name);
  void SetUp() override { fs::create_directories(dir); }
  // Runs after a failed ASSERT as well, which only leaves the test body.
  void TearDown() override { fs::remove_all(dir); }
};

// Plants the bad row, plays a short headless run on that folder, then checks in turn the exit
// code, standard error, the level played, and what the store gives when read again.
TEST_P(StoredValues, ReadAsTheDefaultWithOneLineNamingTheKeyAndWhatWasFound) {
  const BadValue& c = GetParam();
  {
    // This storage lives only to the end of the block, so it is gone before the game opens the
    // same folder.
    std::ostringstream ignored;
    // Opening the empty folder has to leave a database with a settings table, because the inserts
    // below do not create one.
    app::Storage storage = app::OpenStorage(dir, ignored);
    ASSERT_TRUE(storage.database);
    ASSERT_TRUE(storage.database->Execute(kGoodProgress));
    // Must follow the good progress. A key already there, such as level or Volume, has its row
    // replaced; one that is not, such as Mute, is added.
    ASSERT_TRUE(storage.database->Execute(
        std::string("INSERT OR REPLACE INTO settings(key, kind, value) VALUES ('") + c.key +
        "', '" + c.kind + "', " + c.value + ")"));
  }
  const fs::path trace = dir / "run.jsonl";
  auto parsed = app::ParseCommandLine(
      {"--headless", "--frames", "3", "--data-dir", dir.string(), "--trace", trace.string()});
  // Checked before the run, which would otherwise play with options from a command line that was
  // refused.
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out, err;
  // A bad value is never fatal: the run still ends with 0.
  EXPECT_EQ(app::RunPomelo(parsed.options, out, err), 0);
  // Compares the whole of standard error, so a second complaint, or the same one said twice, fails
  // the case too.
  EXPECT_EQ(err.str(), "pomelo: " + (dir / "settings.db").string() + ": stored setting \"" + c.key +
                           "\" " + c.said + "\n");

  // The fourth level, as the records show it too, whatever was done to the progress.
  nlohmann::json level;
  std::ifstream lines(trace);
  // Each line of the trace is one JSON object, and the last "level" event is kept. Without one,
  // `level` stays null and the checks below fail on a null member instead of throwing.
  for (std::string line; std::getline(lines, line);) {
    auto event = nlohmann::json::parse(line);
    if (event["event"] == "level") level = event;
  }
  // The index counts from 0 and the number from 1, so both lines mean the fourth level.
  EXPECT_EQ(level["index"], 3);
  EXPECT_EQ(level["number"], 4);
  if (c.reads) {
    std::ostringstream ignored;
    // Opened afresh after the run, so the readers see the file as the game left it.
    app::Storage storage = app::OpenStorage(dir, ignored);
    c.reads(*storage.settings);
  }
}

// With 21 levels the indices run from 0 to 20, the range quoted in the messages about "level".
const LevelSet kShipped{21, 20, 10};

// "holds ..." is said of a value whose SQL type does not fit its kind, "is ..." of one that can be
// read but is out of range or of the wrong kind. A bad "level" falls back to level 4, in step with
// the rest of the good progress, and not to level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValues,
    ::testing::Values(
        BadValue{"LevelAsText", "level", "int", "'five'",
                 "holds the text 'five', not an int; using level 4"},
        BadValue{"LevelNull", "level", "int", "NULL", "holds NULL, not an int; using level 4"},
        BadValue{"LevelBlob", "level", "int", "x'03'",
                 "holds a blob of 1 byte, not an int; using level 4"},
        BadValue{"LevelFloat", "level", "int", "2.5",
                 "holds the real number 2.5, not an int; using level 4"},
        BadValue{"LevelStoredAsAFloat", "level", "float", "3",
                 "is the float 3, not a whole number from 0 to 20; using level 4"},
        BadValue{"LevelNegative", "level", "int", "-5", "is -5, not 0 to 20; using level 4"},
        BadValue{"LevelLargestInt", "level", "int", "2147483647",
                 "is 2147483647, not 0 to 20; using level 4"},
        BadValue{"LevelHuge", "level", "int", "1e300",
                 "holds the real number 1e+300, not an int; using level 4"},
        BadValue{"LevelSmallestInteger", "level", "int", "-9223372036854775808",
                 "holds the integer -9223372036854775808, not an int; using level 4"},
        BadValue{"LevelNumberLargestInt", "currentLevel", "int", "2147483647",
                 "is 2147483647, not 3 to 999999998; using 3 (level 4)",
                 [](const platform::Settings& s) {
                   // The trace shows the level played; this checks the stored counter itself,
                   // which falls back to 3.
                   EXPECT_EQ(ReadProgress(s, kShipped).currentLevel, 3);
                 }},
        BadValue{"FurthestPastOneWin", "furthestLevel", "int", "2147483647",
                 "is 2147483647, not 3 to 4; using 3",
                 [](const platform::Settings& s) {
                   // With the player at index 3, only 3 and 4 are accepted, 4 being one win ahead.
                   // The refused value reads as 3, so no win is left waiting.
                   EXPECT_FALSE(ReadProgress(s, kShipped).winPending());
                 }},
        BadValue{"VolumeAsText", "Volume", "int", "'loud'",
                 "holds the text 'loud', not an int; using 70",
                 [](const platform::Settings& s) { EXPECT_EQ(ReadPlayerPrefs(s).volume, 70); }},
        BadValue{"MuteHalf", "Mute", "float", "0.5",
                 "is the float 0.5, not a whole number from 0 to 1; using 0",
                 [](const platform::Settings& s) { EXPECT_FALSE(ReadPlayerPrefs(s).mute); }},
        BadValue{"ColourBlindThree", "ColourBlind", "int", "3", "is 3, not 0 to 1; using 0",
                 [](const platform::Settings& s) { EXPECT_FALSE(ReadPlayerPrefs(s).colourBlind); }},
        BadValue{
            "ReducedMotionAsText", "ReducedMotion", "int", "'yes'",
            "holds the text 'yes', not an int; using 0",
            [](const platform::Settings& s) { EXPECT_FALSE(ReadPlayerPrefs(s).reducedMotion); }},
        BadValue{
            "MusicVolumeAsText", "MusicVolume", "int", "'soft'",
            "holds the text 'soft', not an int; using 50",
            [](const platform::Settings& s) { EXPECT_EQ(ReadPlayerPrefs(s).musicVolume, 50); }},
        BadValue{
            "MusicVolumeTooLoud", "MusicVolume", "int", "150", "is 150, not 0 to 100; using 50",
            [](const platform::Settings& s) { EXPECT_EQ(ReadPlayerPrefs(s).musicVolume, 50); }},
        BadValue{"MusicMuteHalf", "MusicMute", "float", "0.5",
                 "is the float 0.5, not a whole number from 0 to 1; using 0",
                 [](const platform::Settings& s) { EXPECT_FALSE(ReadPlayerPrefs(s).musicMute); }},
        BadValue{"StarsSeven", "Stars1", "int", "7", "is 7, not 1 to 3; using no stars",
                 [](const platform::Settings& s) { EXPECT_EQ(ReadLevelRecord(s, 1).stars, 0); }},
        BadValue{
            "BestTimeNegative", "BestSeconds0", "float", "-3",
            "is -3, not more than 0 and at most 359999 seconds; using no best time",
            [](const platform::Settings& s) { EXPECT_FALSE(ReadLevelRecord(s, 0).bestSeconds); }},
        BadValue{
            "BestTimeAsText", "BestSeconds0", "float", "'fast'",
            "holds the text 'fast', not a float; using no best time",
            [](const platform::Settings& s) { EXPECT_FALSE(ReadLevelRecord(s, 0).bestSeconds); }},
        BadValue{"TutorialFlagAsAFloat", "SecondTutorial", "float", "1",
                 "is the float 1, not a whole number; using 0 (not done)"},
        BadValue{"HintMarkAsText", "HintWarning", "int", "'seen'",
                 "holds the text 'seen', not an int; using 0 (not shown yet)",
                 [](const platform::Settings& s) {
                   // A damaged mark counts as a hint not shown yet.
                   EXPECT_FALSE(Pomelo::ReadHintShown(s, Pomelo::Hint::Warning));
                 }},
        BadValue{"MapOpenedPastTheLastLevel", "mapOpened", "int", "40",
                 "is 40, not 0 to 20; using 0 (level 1)",
                 [](const platform::Settings& s) { EXPECT_EQ(ReadMapOpened(s, 21), 0); }},
        BadValue{"CurrencyAsText", "Currency", "float", "'lots'",
                 "holds the text 'lots', not a float; using 0",
                 [](const platform::Settings& s) { EXPECT_EQ(ReadCurrency(s), 0.0f); }},
        BadValue{"CurrencyPastTheLargestTotal", "Currency", "float", "1e30",
                 "is 1e+30, not 0 to 16000000; using 0"},
        BadValue{"AnUnreadKeyAsText", "Coloumn2", "int", "'x' || char(27) || '[2J'",
                 "holds the text 'x\\x1B[2J', not an int; it reads as missing"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
