#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/game_assets.h"
#include "sim/replay.h"
#include "sim/run.h"
#include "sim/sim_cli.h"

namespace sim {
namespace {

const std::filesystem::path kAssets = POMELO_ASSETS_DIR;

const content::GameAssets& Shipped() {
  static const content::AssetsResult loaded = content::LoadGameAssets(kAssets);
  EXPECT_TRUE(loaded.assets) << loaded.error;
  return *loaded.assets;
}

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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
};

RunOptions SmallRun() {
  RunOptions o;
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
  const std::string whole = Table(Summarize(RunGames(Shipped(), o), o.bot));
  std::vector<LevelRow> rows;
  o.shards = 4;  // 9 games in 4 shards: the cuts fall inside levels
  for (o.shard = 1; o.shard <= o.shards; ++o.shard) {
    std::stringstream json;
    PrintJson(Summarize(RunGames(Shipped(), o), o.bot), json);
    std::string error;
    ASSERT_TRUE(ReadJsonRows(json, "shard", &rows, &error)) << error;
  }
  EXPECT_EQ(Table(MergeRows(rows)), whole);
  // A shard's file given twice counts its games once.
  rows.push_back(rows.front());
  EXPECT_EQ(Table(MergeRows(rows)), whole);
}

TEST(SimTest, EveryShippedLevelWinsWithItsReplay) {
  for (int level = 1; level <= static_cast<int>(Shipped().levels.size()); ++level) {
    EXPECT_EQ(CheckReplay(Shipped(), level, kAssets / "replays"), "");
  }
}

TEST(SimTest, AChangedLevelFileBreaksItsReplayNamingTheLevelAndFrame) {
  Scratch scratch("replay");
  std::filesystem::copy(kAssets, scratch.dir / "assets", std::filesystem::copy_options::recursive);
  const std::filesystem::path file = scratch.dir / "assets" / "levels" / "level_005.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Other colour chances: the same seed deals other beads.
  const auto at = text.find("\"mostCommonColorPercent\"");
  ASSERT_NE(at, std::string::npos);
  text.replace(text.find(':', at) + 1, text.find_first_of(",\n}", at) - text.find(':', at) - 1,
               " 0");
  std::ofstream(file) << text;
  const content::AssetsResult changed = content::LoadGameAssets(scratch.dir / "assets");
  ASSERT_TRUE(changed.assets) << changed.error;
  const std::string why = CheckReplay(*changed.assets, 6, scratch.dir / "assets" / "replays");
  EXPECT_NE(why.find("level 6"), std::string::npos) << why;
  EXPECT_NE(why.find("diverged from its recorded trace at frame "), std::string::npos) << why;
}

TEST(SimTest, ValidateNamesTheRefusedFileAndFieldAndExitsTwo) {
  Scratch scratch("validate");
  std::filesystem::copy(kAssets / "levels" / "level_000.json", scratch.dir / "level_000.json");
  std::filesystem::copy(kAssets / "levels" / "level_001.json", scratch.dir / "level_001.json");
  std::ofstream(scratch.dir / "level_002.json") << R"({"row": 7, "coloumn": "six"})";
  std::ostringstream out, err;
  EXPECT_EQ(ValidateLevels(scratch.dir, out, err, 2, 1), 2);
  const std::string lines = out.str();
  EXPECT_NE(lines.find("level_000.json: OK, greedy bot wins 100% of 2 games"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("level_001.json: OK"), std::string::npos) << lines;
  EXPECT_NE(lines.find("level_002.json: refused: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("coloumn"), std::string::npos) << lines;

  std::ostringstream shippedOut;
  EXPECT_EQ(ValidateLevels(kAssets, shippedOut, err, 2, 2), 0) << shippedOut.str();
  EXPECT_EQ(err.str(), "");
}

// An assets folder: a bad theme beside bad and good levels. None of them hides another's line.
TEST(SimTest, ValidateGivesEveryFileOfAnAssetsFolderItsLine) {
  Scratch scratch("validate_assets");
  const std::filesystem::path levels = scratch.dir / "levels";
  std::filesystem::create_directories(levels);
  std::ofstream(scratch.dir / "theme.json") << R"({"themePresets": {}, "tileLightColor": 1})";
  std::filesystem::copy(kAssets / "levels" / "level_000.json", levels / "level_000.json");
  std::ofstream(levels / "level_001.json") << R"({"row": 7, "row": 8})";
  std::filesystem::copy(kAssets / "levels" / "level_002.json", levels / "level_002.json");
  std::ofstream(levels / "level_003.json") << "[]";
  std::ostringstream out, err;
  EXPECT_EQ(ValidateLevels(scratch.dir, out, err, 2, 1), 2);
  const std::string lines = out.str();
  for (const char* line :
       {"theme.json: refused: ", "themePresets.RED: missing", "level_000.json: OK, greedy bot wins",
        "level_001.json: refused: ", "row: given twice", "level_002.json: OK, greedy bot wins",
        "level_003.json: refused: "}) {
    EXPECT_NE(lines.find(line), std::string::npos) << line << " not in\n" << lines;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << lines;
  EXPECT_EQ(err.str(), "");

  // Given the levels' folder itself, the theme beside it is still found and judged.
  std::ostringstream levelsOut;
  EXPECT_EQ(ValidateLevels(levels / "", levelsOut, err, 2, 1), 2);
  EXPECT_EQ(levelsOut.str(), lines);
}

TEST(SimTest, EveryLaterLevelIsWonByTheGreedyBotNowAndThen) {
  RunOptions o;
  for (int level = 2; level <= static_cast<int>(Shipped().levels.size()); ++level) {
    o.levels.push_back(level);
  }
  o.games = 12;
  o.jobs = 2;
  for (const LevelRow& row : Summarize(RunGames(Shipped(), o), o.bot)) {
    EXPECT_GE(row.wins, 2) << "level " << row.level;
  }
}

}  // namespace
}  // namespace sim
