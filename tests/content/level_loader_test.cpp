/*
 * Writes small folders of level files to disk and checks what LoadLevels makes of them: the levels
 * in order, or no levels at all and a one-line message that names the file and the fault. Valid
 * files come from GoodLevel, and a refusal case usually breaks one thing in it, so that the
 * message can be traced to that change. LevelFolder owns the files for the length of a test. Wrong
 * contents are rows of BadFile; things that cannot be read as a file are rows of NotAFile, loaded
 * in a child process because a faulty read might never return.
 */
#include "content/level_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Pomelo::ColorType;

// A fresh folder per test, removed afterwards.
class LevelFolder {
 public:
  // Must be constructed while a test is running: current_test_info() is null at any other time.
  LevelFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // A name such as Cases/LevelLoaderRefuses would otherwise become nested folders, and the
    // destructor would remove only the innermost.
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
    // The process id keeps two build trees running the same test apart.
    path_ =
        fs::temp_directory_path() / ("pomelo_levels_" + std::to_string(::getpid()) + "_" + name);
    // Clears what an earlier process with the same id may have left, since a stray level file
    // would be loaded along with the test's own.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~LevelFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // Creates the file or replaces one of the same name. Binary mode keeps NUL bytes and newlines as
  // given, and the unnamed stream is flushed and closed at the end of the statement, before
  // LoadLevels can read the file.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

// A level that passes every check, first level included: the tutorial board's size.
json GoodLevel() {
  // Other cases lean on these numbers. The board has 7 x 6 = 42 cells, so fills of 42 and 43 are
  // the ones refused; the star messages quote 40.5; both goal colours have a chance above 0; and
  // the chances add up to 100. One goal names its colour and the other numbers it, so both
  // spellings are read.
  return json::parse(R"({
    "row": 7, "coloumn": 6, "initialColorCount": 12,
    "goals": [{"colorType": "ORANGE", "count": 5}, {"colorType": 2, "count": 4}],
    "secondThreeStar": 20, "secondTwoStar": 40.5, "maxRandomValue": 3, "hasRowUp": true,
    "redPercent": 10, "greenPercent": 30, "bluePercent": 30, "orangePercent": 30,
    "purplePercent": 0, "pinkPercent": 0, "yellowPercent": 0,
    "mostCommonColorPercent": 60
  })");
}

TEST(LevelLoaderTest, ReadsEveryLevelFileInFileNameOrder) {
  LevelFolder folder;
  // Each level differs from the first in row or coloumn, so the checks can tell which file landed
  // at which index.
  json second = GoodLevel();
  second["row"] = 8;
  second["designNote"] = "hard";
  json third = GoodLevel();
  third["designNote"] = "rest";
  third["coloumn"] = 5;
  // This field may be left out and then reads as 0, unlike hasRowUp, whose absence is refused in
  // the MissingField case.
  third.erase("maxRandomValue");
  third["secondThreeStar"] = third["secondTwoStar"];  // no two-star band is a band of none
  // Written out of order, and with files that are not levels beside them.
  folder.Write("level_010.json", third.dump());
  folder.Write("level_000.json", GoodLevel().dump());
  folder.Write("level_002.json", second.dump());
  folder.Write("notes.txt", "not a level");
  // Ends in .json but is a folder: it is passed over without an error.
  fs::create_directory(folder.path() / "drafts.json");

  // The file numbers 0, 2 and 10 have gaps, yet the levels come back at 0, 1 and 2: the index is
  // the place in the sorted names, not the number in the name.
  const LevelsResult result = LoadLevels(folder.path());
  ASSERT_TRUE(result.ok()) << result.error;
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(result.levels.size(), 3u);
  const Pomelo::LevelData& first = result.levels[0].levelData;
  EXPECT_EQ(first.row, 7);
  EXPECT_EQ(first.coloumn, 6);
  EXPECT_EQ(first.initialColorCount, 12);
  ASSERT_EQ(first.goals.size(), 2u);
  EXPECT_EQ(first.goals[0].colorType, ColorType::ORANGE);
  EXPECT_EQ(first.goals[0].count, 5);
  EXPECT_EQ(first.goals[1].colorType, ColorType::BLUE);  // given by number
  EXPECT_FLOAT_EQ(first.secondTwoStar, 40.5f);
  EXPECT_EQ(first.maxRandomValue, 3);
  EXPECT_TRUE(first.hasRowUp);
  EXPECT_EQ(first.greenPercent, 30);
  EXPECT_EQ(first.mostCommonColorPercent, 60);
  EXPECT_EQ(result.levels[1].levelData.row, 8);
  EXPECT_EQ(result.levels[2].levelData.coloumn, 5);
  EXPECT_EQ(result.levels[2].levelData.maxRandomValue, 0);
  // A level without the field has no note; it is not an error.
  EXPECT_EQ(first.designNote, Pomelo::DesignNote::None);
  EXPECT_EQ(result.levels[1].levelData.designNote, Pomelo::DesignNote::Hard);
  EXPECT_EQ(result.levels[2].levelData.designNote, Pomelo::DesignNote::Rest);
}

// One way to break a level file. The text written is GoodLevel after `change`, or `rawText` alone
// when that is set.
struct BadFile {
  const char* name;
  const char* file;  // the file that is broken; level_000.json is the first level
  // Null in the rows that give raw text.
  std::function<void(json&)> change;
  // Any part of the message will do. Written as ": row: " it pins the field being blamed, where a
  // bare "row" could also match a mention elsewhere.
  const char* field;                                  // must appear in the message
  // Optional, not just a string, because the empty text is a case of its own (EmptyFile).
  std::optional<std::string> rawText = std::nullopt;  // written instead of the level when set
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class LevelLoaderRefuses : public testing::TestWithParam<BadFile> {};

// The broken file lies between good ones, so the fault has to be found in the right file and has
// to refuse the whole folder.
TEST_P(LevelLoaderRefuses, NamingTheFileAndTheField) {
  const BadFile& bad = GetParam();
  LevelFolder folder;
  // Written first so that a case about the first level, whose file has this same name, overwrites
  // it below.
  folder.Write("level_000.json", GoodLevel().dump(2));
  json level = GoodLevel();
  // Calling an empty std::function would throw.
  if (bad.change) bad.change(level);
  folder.Write(bad.file, bad.rawText ? *bad.rawText : level.dump(2));
  folder.Write("level_005.json", GoodLevel().dump(2));

  const LevelsResult result = LoadLevels(folder.path());
  EXPECT_FALSE(result.ok());
  // Two good levels are in the folder in most layouts, yet none is handed out: one bad file
  // refuses the set, it is not skipped.
  EXPECT_TRUE(result.levels.empty());
  EXPECT_NE(result.error.find(bad.file), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(bad.field), std::string::npos) << result.error;
  // The message stays on one line even when the file it describes has several.
  EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

// The good level's text with one piece of it written differently: for faults a json value
// cannot hold, such as a key given twice.
std::string GoodLevelWith(const std::string& from, const std::string& to) {
  // dump() without an indent writes no spaces, so `from` has to be spelt "row":7 and not "row": 7.
  std::string text = GoodLevel().dump();
  // Only the first match is replaced. "count":4 is found once, in the second goal, as the first
  // one's count is 5; that is why its case expects goals[1].count.
  const auto at = text.find(from);
  // A miss means GoodLevel has changed under the case, which would then no longer hold the fault
  // it is named for.
  if (at == std::string::npos) ADD_FAILURE() << from << " is not in " << text;
  return text.replace(at, from.size(), to);
}

template <typename T>
std::function<void(json&)> Set(const char* field, T value) {
  // Captures by value, because the function is called long after Set has returned. Assigning
  // through [] adds a field that is not there, which is how the rows for a misspelt name and for
  // an escape in a name get theirs.
  return [=](json& level) { level[field] = value; };
}

// Where a limit has a constant, the row goes one past it (kMinRow - 1, kMaxRow + 1), so it follows
// when the limit moves. Cases on level_000.json test rules for the first level alone: seven rows,
// six columns and a fill of 12. Eight rows are refused there, but accepted in a later file by the
// reading test above.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLoaderRefuses,
    testing::Values(
        BadFile{"NoRows", "level_001.json", Set("row", 0), "row"},
        BadFile{"NoColumns", "level_001.json", Set("coloumn", -2), "coloumn"},
        // Boards the layout is not built for; the message must name the right field.
        BadFile{"OneByOne", "level_001.json",
                [](json& l) {
                  l["row"] = 1;
                  l["coloumn"] = 1;
                  // Twelve beads would not fit on one cell; with none, the size is the only fault
                  // left to report.
                  l["initialColorCount"] = 0;
                },
                ": row: "},
        BadFile{"TooFewRows", "level_001.json", Set("row", Pomelo::kMinRow - 1), ": row: "},
        BadFile{"TooManyRows", "level_001.json", Set("row", Pomelo::kMaxRow + 1), ": row: "},
        BadFile{"TooFewColumns", "level_001.json", Set("coloumn", Pomelo::kMinColoumn - 1),
                ": coloumn: "},
        BadFile{"TooManyColumns", "level_001.json", Set("coloumn", Pomelo::kMaxColoumn + 1),
                ": coloumn: "},
        BadFile{"HugeBoard", "level_001.json",
                [](json& l) {
                  // Both sizes are out of range and the row is the one named. HugeColumnsOnly,
                  // below, keeps a good row so that the column is blamed.
                  l["row"] = 20000;
                  l["coloumn"] = 300;
                },
                ": row: "},
        BadFile{"HugeColumnsOnly", "level_001.json", Set("coloumn", 300), ": coloumn: "},
        BadFile{"ChanceAbove100", "level_001.json", Set("redPercent", 101), "redPercent"},
        BadFile{"NegativeChance", "level_001.json", Set("yellowPercent", -1), "yellowPercent"},
        BadFile{"MostCommonAbove100", "level_001.json", Set("mostCommonColorPercent", 120),
                "mostCommonColorPercent"},
        BadFile{"TwoColours", "level_001.json",
                [](json& l) {
                  // Leaves chances for green and blue only, 50 + 50 = 100, so the sum is not what
                  // is wrong.
                  l["redPercent"] = 0;
                  l["greenPercent"] = 50;
                  l["bluePercent"] = 50;
                  l["orangePercent"] = 0;
                  // The usual goals include ORANGE, which has no chance now and would be a fault
                  // of its own, as in GoalColourWithoutChance.
                  l["goals"] = json::parse(R"([{"colorType": "BLUE", "count": 3}])");
                },
                "Percent"},
        BadFile{"GoalColourNumberTooHigh", "level_001.json",
                [](json& l) { l["goals"][0]["colorType"] = 8; }, "goals[0].colorType"},
        BadFile{"GoalColourUnknownName", "level_001.json",
                [](json& l) { l["goals"][0]["colorType"] = "MAGENTA"; }, "goals[0].colorType"},
        BadFile{"GoalColourWithoutChance", "level_001.json",
                [](json& l) { l["goals"][1]["colorType"] = "PINK"; }, "goals[1].colorType"},
        BadFile{"NegativeGoal", "level_001.json", [](json& l) { l["goals"][1]["count"] = -1; },
                "goals[1].count"},
        BadFile{"GoalWithoutCount", "level_001.json", [](json& l) { l["goals"][0].erase("count"); },
                "goals[0].count"},
        BadFile{"NoGoals", "level_001.json", Set("goals", json::array()), "goals"},
        BadFile{"GoalsNotAList", "level_001.json", Set("goals", "RED"), "goals"},
        BadFile{"NegativeInitialFill", "level_001.json", Set("initialColorCount", -1),
                "initialColorCount"},
        BadFile{"InitialFillBeyondTheBoard", "level_001.json", Set("initialColorCount", 43),
                "initialColorCount"},
        BadFile{"InitialFillLeavesNoRoom", "level_001.json", Set("initialColorCount", 42),
                "initialColorCount"},
        BadFile{"FirstLevelNotSevenRows", "level_000.json", Set("row", 8), "row"},
        BadFile{"FirstLevelNotSixColumns", "level_000.json", Set("coloumn", 5), "coloumn"},
        BadFile{"FirstLevelWrongFill", "level_000.json", Set("initialColorCount", 10),
                "initialColorCount"},
        BadFile{"MissingField", "level_001.json", [](json& l) { l.erase("hasRowUp"); }, "hasRowUp"},
        BadFile{"TextForANumber", "level_001.json", Set("row", "7"), "row"},
        BadFile{"FractionForAWholeNumber", "level_001.json", Set("bluePercent", 30.5),
                "bluePercent"},
        BadFile{"NumberForAFlag", "level_001.json", Set("hasRowUp", 1), "hasRowUp"},
        BadFile{"TextForSeconds", "level_001.json", Set("secondTwoStar", "40"), "secondTwoStar"},
        BadFile{"NegativeSeconds", "level_001.json", Set("secondThreeStar", -5), "secondThreeStar"},
        BadFile{"SecondsBeyondAFloat", "level_001.json", Set("secondTwoStar", 1e300),
                "secondTwoStar"},
        BadFile{"TooLargeANumber", "level_001.json", Set("row", 5000000000LL), "row"},
        // Beyond what a double holds, the JSON library throws where it would otherwise parse.
        BadFile{"NumberBeyondADouble", "level_001.json", nullptr, "line 2: a number too large",
                "{\"row\": 7,\n \"secondTwoStar\": 1e400}"},
        BadFile{"NegativeNumberBeyondADouble", "level_001.json", nullptr, "-1e400",
                "{\"row\": -1e400}"},
        // Found by the level loader's fuzz target: a file that is one number past a double.
        BadFile{"FuzzedNumberPastADouble", "level_001.json", nullptr,
                "line 1: a number too large to hold (5555555E5556)", "5555555E5556"},
        // Stars by the limits a win came in under: a faster win must never earn fewer.
        BadFile{"ThreeStarsSlowerThanTwo", "level_001.json", Set("secondThreeStar", 41),
                "secondThreeStar: 41 s is longer than secondTwoStar's 40.5 s"},
        BadFile{"FirstLevelThreeStarsSlowerThanTwo", "level_000.json",
                Set("secondThreeStar", 40.75), "secondThreeStar: 40.75 s is longer"},
        // The parser alone keeps the last of two keys.
        BadFile{"FieldGivenTwice", "level_001.json", nullptr, ": row: given twice",
                GoodLevelWith("\"row\":7", "\"row\":7,\"row\":9")},
        BadFile{"GoalFieldGivenTwice", "level_001.json", nullptr, ": goals[1].count: given twice",
                GoodLevelWith("\"count\":4", "\"count\":4,\"count\":40")},
        // The parser stops at a NUL and takes the level before it.
        BadFile{"NulThenGarbage", "level_001.json", nullptr, ": line 1: a NUL byte",
                GoodLevel().dump() + std::string("\0garbage", 8)},
        BadFile{"NulOnALaterLine", "level_001.json", nullptr, ": line 3: a NUL byte",
                "{\"row\": 7,\n\n" + std::string("\0", 1) + "}"},
        BadFile{"SecondsBeyondAnHour", "level_001.json", Set("secondThreeStar", 3600.5),
                "secondThreeStar"},
        // One group of three would meet every goal of one colour at once.
        BadFile{"TwoGoalsOfOneColour", "level_001.json",
                Set("goals", json::parse(R"([{"colorType": "BLUE", "count": 3},
                                             {"colorType": "RED", "count": 3},
                                             {"colorType": 2, "count": 2}])")),
                "goals[2].colorType: BLUE has a goal already (goals[0])"},
        BadFile{
            "MoreGoalsThanColours", "level_001.json",
            Set("goals", json::parse(R"([{"colorType": 0, "count": 1}, {"colorType": 1, "count": 1},
                                             {"colorType": 2, "count": 1}, {"colorType": 3, "count": 1},
                                             {"colorType": 4, "count": 1}, {"colorType": 5, "count": 1},
                                             {"colorType": 6, "count": 1}, {"colorType": 7, "count": 1},
                                             {"colorType": 0, "count": 1}])")),
            "goals: 9 goals; at most 8"},
        BadFile{"GoalBeyondTheCounter", "level_001.json",
                [](json& l) { l["goals"][0]["count"] = 1000; }, "goals[0].count"},
        BadFile{"GoalOfAMillion", "level_001.json",
                [](json& l) { l["goals"][0]["count"] = 2147483647; }, "goals[0].count"},
        // Control characters in a field name must not reach the terminal raw.
        BadFile{"EscapeInAFieldName", "level_001.json", Set("\x1b[2Jrow", 7), ": \\x1B[2Jrow: "},
        BadFile{"MisspeltField", "level_001.json", Set("rows", 7), "rows"},
        // The tools read the curve by these two words alone.
        BadFile{"UnknownDesignNote", "level_001.json", Set("designNote", "easy"),
                "level_001.json: designNote: \"easy\" is not a design note; use \"hard\" or"},
        BadFile{"DesignNoteInCapitals", "level_001.json", Set("designNote", "Hard"),
                "designNote: \"Hard\" is not"},
        BadFile{"DesignNoteNotText", "level_001.json", Set("designNote", true), "designNote: "},
        BadFile{"NotAnObject", "level_001.json", nullptr, "top level", "[1, 2, 3]"},
        BadFile{"MalformedJson", "level_001.json", nullptr, "line 3",
                "{\n  \"row\": 7,\n  \"coloumn\" 6\n}"},
        BadFile{"EmptyFile", "level_001.json", nullptr, "line 1", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// The other side of the size rows in the table above: those go one past each limit, these sit
// exactly on it.
TEST(LevelLoaderTest, AcceptsEveryCornerOfTheBoardSizesTheLayoutIsBuiltFor) {
  for (const auto& [row, coloumn] : {std::pair{Pomelo::kMinRow, Pomelo::kMinColoumn},
                                     std::pair{Pomelo::kMinRow, Pomelo::kMaxColoumn},
                                     std::pair{Pomelo::kMaxRow, Pomelo::kMinColoumn},
                                     std::pair{Pomelo::kMaxRow, Pomelo::kMaxColoumn}}) {
    SCOPED_TRACE(std::to_string(row) + " x " + std::to_string(coloumn));
    // Built anew on each pass at the same path; the destructor has emptied it by the time the next
    // pass begins.
    LevelFolder folder;
    // The first level has to keep the tutorial board's size and fill, so the corner board goes
    // into the second file.
    folder.Write("level_000.json", GoodLevel().dump());
    json level = GoodLevel();
    level["row"] = row;
    level["coloumn"] = coloumn;
    // One full row, which fits on any of the four boards; the usual 12 is meant for seven by six.
    level["initialColorCount"] = coloumn;
    folder.Write("level_001.json", level.dump());
    const LevelsResult result = LoadLevels(folder.path());
    // Fatal, because a refused folder gives an empty list and levels[1] would not exist.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.levels[1].levelData.row, row);
    EXPECT_EQ(result.levels[1].levelData.coloumn, coloumn);
  }
}

// What sits at a level file's name but is no file to read. Each load runs in a child process
// under an alarm, because the faults these catch are reads that block or never end.
struct NotAFile {
  const char* name;
  // Puts the thing to be refused at the path it is given, where level_001.json would be.
  std::function<void(const fs::path&)> make;
  // Becomes part of a regular expression matched against the child's standard error, so special
  // characters in it would need escaping.
  const char* message;
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

class LevelLoaderRefusesNotAFile : public testing::TestWithParam<NotAFile> {};

TEST_P(LevelLoaderRefusesNotAFile, AtOnceNamingTheFile) {
  // In this style the child starts the program again and runs this test up to EXPECT_EXIT, so it
  // builds its own folder, under its own process id, instead of sharing the parent's.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const NotAFile& c = GetParam();
  LevelFolder folder;
  folder.Write("level_000.json", GoodLevel().dump());
  c.make(folder.path() / "level_001.json");
  // The child exits with 0 when the folder is refused and 1 when it loads. A read that blocks is
  // ended after 10 seconds by SIGALRM, which is death by a signal and not an exit with 0, so the
  // case fails instead of hanging the suite. The message goes to standard error because that is
  // what the pattern is matched against.
  EXPECT_EXIT(
      {
        ::alarm(10);
        const LevelsResult result = LoadLevels(folder.path());
        std::fprintf(stderr, "%s\n", result.error.c_str());
        std::_Exit(result.ok() ? 1 : 0);
      },
      testing::ExitedWithCode(0), std::string("level_001.json: ") + c.message);
}

// Opening a FIFO to read waits for a writer that never comes, and /dev/zero has no end, so both
// must be turned away by their type before any reading. The link shows that the type judged is
// that of its target.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLoaderRefusesNotAFile,
    testing::Values(NotAFile{"Fifo",
                             [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                             "not a regular file"},
                    NotAFile{"LinkToDevZero",
                             [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                             "not a regular file"},
                    NotAFile{"LargerThanADataFile",
                             [](const fs::path& p) {
                               // Begins as valid JSON, so it is refused for its size and not for
                               // being unreadable at the start.
                               std::ofstream(p) << "{}";
                               // Stretches the two bytes to 4 x 1,048,576 = 4,194,304, the added
                               // part reading as zeros.
                               fs::resize_file(p, 4u << 20);
                             },
                             "larger than"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelLoaderTest, RefusesAMissingOrEmptyFolder) {
  LevelFolder folder;
  // The subfolder is never created, while its parent exists, so only the last part of the path is
  // missing.
  const LevelsResult missing = LoadLevels(folder.path() / "levels");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find((folder.path() / "levels").string()), std::string::npos)
      << missing.error;
  EXPECT_NE(missing.error.find("no such folder"), std::string::npos) << missing.error;

  // Nothing has been written here. A folder without levels is an error that names the folder, not
  // a successful load of none.
  const LevelsResult empty = LoadLevels(folder.path());
  EXPECT_FALSE(empty.ok());
  EXPECT_NE(empty.error.find(folder.path().string()), std::string::npos) << empty.error;
}

}  // namespace
}  // namespace content
