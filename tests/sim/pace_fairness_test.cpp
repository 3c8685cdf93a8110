/*
 * Checks how long a simulated player waits between taps, whether a dealt level could have been
 * survived, and how a cluster job learns which shard it is. Games are played on the shipped assets
 * or on a crowded copy where one tap can decide the level. PlayGame gives one result for JudgeDeal
 * to rule on, while RunGames gives samples that Summarize turns into rows, which go through JSON
 * and back to be merged. The tests rely on a game being fixed by its seed, so two runs can be
 * compared sample by sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "content/game_assets.h"
#include "sim/fairness.h"
#include "sim/pace.h"
#include "sim/run.h"
#include "sim/shard_env.h"

namespace sim {
namespace {

// Loaded on the first call and kept until the program ends, so the reference stays good across
// tests.
const content::GameAssets& Shipped() {
  static const content::AssetsResult loaded = content::LoadGameAssets(POMELO_ASSETS_DIR);
  EXPECT_TRUE(loaded.assets) << loaded.error;
  return *loaded.assets;
}

TEST(PaceTest, TheBotsPaceIsASteadyFourTenthsAndAPlayersSpreadsAroundItsMean) {
  Thinker bots(Pace{}, 5);
  // Waits are counted in frames: 24 of them at 60 a second make 0.4 s.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(bots.NextWait(), 24);
  Thinker player(PlayerPace(1.0), 5), again(PlayerPace(1.0), 5), other(PlayerPace(1.0), 6);
  double sum = 0;
  long long shortest = 1 << 30, longest = 0;
  bool differs = false;
  constexpr int kWaits = 4000;
  for (int i = 0; i < kWaits; ++i) {
    const long long wait = player.NextWait();
    EXPECT_EQ(again.NextWait(), wait);  // the game's seed alone decides its waits
    // Once one wait has differed, the || no longer draws from the other player; a single
    // difference is enough.
    differs = differs || other.NextWait() != wait;
    sum += static_cast<double>(wait);
    shortest = std::min(shortest, wait);
    longest = std::max(longest, wait);
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / kWaits / 60, 1.0, 0.05);
  // A player who waited exactly 60 frames each time would pass the mean, so the spread is checked
  // too: some wait under half a second and some over two.
  EXPECT_LT(shortest, 30);
  EXPECT_GT(longest, 120);
}

TEST(PaceTest, APlayersPacePlaysTheSameOnAnyWorkerAndTakesLongerThanTheBots) {
  RunOptions o;
  o.levels = {6};
  o.games = 4;
  o.bot = BotKind::Lookahead;
  const std::vector<Sample> bots = RunGames(Shipped(), o);
  o.pace = PlayerPace(2.0);
  const std::vector<Sample> slow = RunGames(Shipped(), o);
  o.jobs = 2;
  EXPECT_EQ(RunGames(Shipped(), o), slow);
  double botSeconds = 0, slowSeconds = 0;
  for (std::size_t i = 0; i < bots.size(); ++i) {
    // Time per turn is compared, as games differ in length; max keeps a game without turns from
    // dividing by zero.
    botSeconds += bots[i].seconds / std::max(1, bots[i].turns);
    slowSeconds += slow[i].seconds / std::max(1, slow[i].turns);
  }
  // Summed over the 4 games, 2.0 s against 0.4 s a turn should give about 6.4 s more; 4.8 s is
  // asked for.
  EXPECT_GT(slowSeconds, botSeconds + 4 * 1.2);  // 1.6 s more a turn, less the spread's luck
}

// A board with one cell free: the first bead lands there, and unless it bursts, that column is
// full and the level lost in one turn whatever is tapped.
content::GameAssets CrowdedLevel() {
  content::GameAssets assets;
  assets.theme = Shipped().theme;
  // A setup numbers its levels from 1, so the edited one, index 1, is played as level 2.
  assets.levels = {Shipped().levels[0], Shipped().levels[1]};
  Pomelo::LevelData& level = assets.levels[1].levelData;
  level.row = 6;
  level.coloumn = 6;
  level.initialColorCount = 35;
  // A goal far out of reach, so that one burst cannot win the level.
  level.goals = {{Pomelo::ColorType::COLORFUL, 999}};
  content::LayOutSprites(assets);
  return assets;
}

TEST(FairnessTest, ADealLostWhateverIsTappedIsProvenSoAndALivingOneIsNot) {
  const content::GameAssets crowded = CrowdedLevel();
  int lost = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    GameSetup setup;
    setup.level = 2;
    setup.seed = seed;
    setup.bot = BotKind::Lookahead;
    const GameResult played = PlayGame(crowded, setup);
    // The 1 is how many turns the proof looks ahead; a fifth argument, used below, bounds the
    // games it may search.
    const Fairness verdict = JudgeDeal(crowded, setup, played, 1);
    if (played.turns == 1 && !played.won) {
      // Every other column is full: only the one free cell can take the bead.
      EXPECT_EQ(verdict, Fairness::Lost) << "seed " << seed;
      ++lost;
    } else {
      // The bot outlived the first turn or won in it, so its own play shows the deal was open.
      EXPECT_EQ(verdict, Fairness::Open) << "seed " << seed;
    }
    // With no games to search, a deal the bot lost stays undecided.
    if (verdict == Fairness::Lost) {
      EXPECT_EQ(JudgeDeal(crowded, setup, played, 1, 0), Fairness::Undecided);
    }
  }
  // Without a lost deal among the six seeds the first branch would never have been checked.
  EXPECT_GT(lost, 0);

  // A shipped level's deal the bot won is open without a search.
  GameSetup won;
  won.level = 2;
  won.seed = 3;
  won.bot = BotKind::Lookahead;
  const GameResult result = PlayGame(Shipped(), won);
  ASSERT_TRUE(result.won);
  EXPECT_EQ(JudgeDeal(Shipped(), won, result, kFairTurns, 0), Fairness::Open);
}

// The table a run prints, as text, so two runs compare whole.
std::string Table(const std::vector<LevelRow>& rows) {
  std::ostringstream out;
  PrintTable(rows, out, 0);
  return out.str();
}

TEST(FairnessTest, AJudgedRunAtAPlayersPaceMergesFromItsShardsIntoTheOneRunsTable) {
  const content::GameAssets crowded = CrowdedLevel();
  RunOptions o;
  o.levels = {2};
  o.games = 6;
  o.bot = BotKind::Lookahead;
  o.pace = PlayerPace(1.5);
  o.fairness = true;
  const std::vector<LevelRow> whole = Summarize(RunGames(crowded, o), o.bot, o.seed, o.pace);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].judged, 6);
  EXPECT_GT(whole[0].provenLost, 0);
  EXPECT_GT(whole[0].earlyLosses, 0);
  std::vector<LevelRow> rows;
  std::optional<RunOrigin> run;
  o.shards = 3;
  for (o.shard = 1; o.shard <= o.shards; ++o.shard) {
    std::stringstream json;
    PrintJson(Summarize(RunGames(crowded, o), o.bot, o.seed, o.pace), json);
    std::string error;
    ASSERT_TRUE(ReadJsonRows(json, "shard", &rows, &error, &run)) << error;
  }
  const std::vector<LevelRow> merged = MergeRows(rows);
  EXPECT_EQ(Table(merged), Table(whole));
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].pace, o.pace);
  EXPECT_EQ(merged[0].samples, whole[0].samples);
}

TEST(FairnessTest, AScriptedLineStopsWhereItEndsAndARefusedColumnSaysSo) {
  const content::GameAssets crowded = CrowdedLevel();
  const std::vector<int> full{3};  // the free cell is in column 0
  GameSetup setup;
  setup.level = 2;
  setup.seed = 1;
  setup.script = &full;
  setup.stopAfter = 1;
  const GameResult refused = PlayGame(crowded, setup);
  // A tap on a full column ends the script without counting as a turn or a loss.
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.turns, 0);
  EXPECT_EQ(refused.loss, Loss::None);

  const std::vector<int> two{1, 4};
  setup.script = &two;
  setup.stopAfter = 2;
  const GameResult stopped = PlayGame(Shipped(), setup);
  EXPECT_FALSE(stopped.refused);
  EXPECT_EQ(stopped.turns, 2);
  ASSERT_EQ(stopped.taps.size(), 2u);
  EXPECT_EQ(stopped.taps[0].column, 1);
  EXPECT_EQ(stopped.taps[1].column, 4);
  EXPECT_EQ(stopped.loss, Loss::None);
  EXPECT_FALSE(stopped.won);
  EXPECT_EQ(stopped.board.size(), 7u);
}

// One environment and what should come of it: a shard numbered from 1 with the shard count, or,
// when refusal is set, a message holding that piece.
struct ShardCase {
  const char* name;
  std::map<std::string, std::string> env;
  int shardsFlag;
  int shard, shards;    // when it is found
  const char* refusal;  // else a piece of the message
};

TEST(ShardFromEnvironmentTest, ReadsKubernetesAndSlurmAndNamesWhatIsMissing) {
  const ShardCase cases[] = {
      {"IndexedJob", {{"JOB_COMPLETION_INDEX", "3"}}, 8, 4, 8, nullptr},
      {"IndexedJobFirst", {{"JOB_COMPLETION_INDEX", "0"}}, 4, 1, 4, nullptr},
      {"IndexedJobNoCount", {{"JOB_COMPLETION_INDEX", "0"}}, 0, 0, 0, "needs --shards N"},
      {"IndexedJobPastCount", {{"JOB_COMPLETION_INDEX", "4"}}, 4, 0, 0, "task 4 is outside"},
      {"IndexedJobNotANumber", {{"JOB_COMPLETION_INDEX", "x1"}}, 4, 0, 0, "\"x1\""},
      {"SlurmArray",
       {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "4"}},
       0,
       3,
       4,
       nullptr},
      {"SlurmArrayFromOne",
       {{"SLURM_ARRAY_TASK_ID", "4"},
        {"SLURM_ARRAY_TASK_MIN", "1"},
        {"SLURM_ARRAY_TASK_COUNT", "4"}},
       0,
       4,
       4,
       nullptr},
      {"SlurmNoCount", {{"SLURM_ARRAY_TASK_ID", "2"}}, 0, 0, 0, "SLURM_ARRAY_TASK_COUNT"},
      {"SlurmCountDisagrees",
       {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_COUNT", "4"}},
       8,
       0,
       0,
       "differs"},
      {"Neither", {}, 4, 0, 0, "needs JOB_COMPLETION_INDEX"},
  };
  // Task numbers become shards counted from 1: index 3 of 8 is shard 4, and Slurm's task 4 in an
  // array that starts at 1 is shard 4 as well, 4 - 1 + 1.
  for (const ShardCase& c : cases) {
    int shard = 0, shards = 0;
    const std::string why = ShardFromEnvironment(
        [&](const char* name) {
          // Answers like getenv, null for a variable that is not set, without touching the real
          // environment.
          const auto found = c.env.find(name);
          return found == c.env.end() ? nullptr : found->second.c_str();
        },
        c.shardsFlag, &shard, &shards);
    if (c.refusal) {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.name << ": " << why;
    } else {
      EXPECT_EQ(why, "") << c.name;
      EXPECT_EQ(shard, c.shard) << c.name;
      EXPECT_EQ(shards, c.shards) << c.name;
    }
  }
}

}  // namespace
}  // namespace sim
