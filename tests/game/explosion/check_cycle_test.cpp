// The explosion check against the turns that crowd it: a bead landing while
// the previous group still bursts, groups left behind by a check that ended
// early, the largest board of one colour, and fast play on a crowded board.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/base/board_layout.h"
#include "game/beads/color_handler.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/level_controller.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using Pomelo::ExplosionController;
using Pomelo::InteractionController;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;

// Goals large enough that no test here wins by accident; the counters show
// every credit.
Pomelo::Level Crowded(int row, int coloumn, int initial) {
  Pomelo::Level level = TestLevel(row, coloumn, initial);
  level.levelData.goals = {{ColorType::RED, 5000}, {ColorType::COLORFUL, 5000}};
  return level;
}

int Hidden(GameRig& rig, ColorType color) {
  for (const auto* goal : rig.goals().goalImageHandlers) {
    if (goal->colorType == color) return goal->InvisibleCurrentValue();
  }
  return -1;
}

int MinCounter(GameRig& rig, int coloumn) {
  int lowest = 0;
  for (int c = 0; c < coloumn; ++c) {
    lowest = std::min(lowest, rig.settings.GetInt("Coloumn" + std::to_string(c)));
  }
  return lowest;
}

void SetNext(GameRig& rig, ColorType next, ColorType after) {
  rig.board().SetBlockColorValue({Pomelo::ToInt(next), Pomelo::ToInt(after)});
}

// A red group of 23 in columns 0 to 3 of an 8 x 6 board (row 0 empty); a red
// dropped on column 0 makes it 24. Columns 3 to 5 hold no group of their own.
const std::vector<std::string> kRedBlock = {
    "RRRGBG",  //
    "RRRBGB",  //
    "RRRGBG",  //
    "RRRBGB",  //
    "RRRGBG",  //
    "RRRRGB",  //
    "RRRRBG",
};

TEST(CheckCycle, ABeadLandingWhileAGroupBurstsWaitsForTheBurstToEnd) {
  std::stringstream trace;  // before the rig, which flushes it when it goes
  GameRig rig(LaterLevel(Crowded(8, 6, 42)));
  PaintBoard(rig, kRedBlock);
  rig.Frames(60);
  rig.engine->trace().OpenStream(trace);
  const int redBefore = Hidden(rig, ColorType::RED);

  SetNext(rig, ColorType::RED, ColorType::PURPLE);
  rig.TapColumn(0);
  rig.Frames(1);
  ColorHandler* red = rig.board().Beads().back();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.input().IsInputLocked(); }, 400));
  ASSERT_TRUE(rig.explosion().IsExploding());

  // The tap comes in the frame after the lock is released, into a column one
  // short of full: the purple bead lands while the reds are still bursting.
  rig.TapColumn(5);
  rig.Frames(1);
  ColorHandler* purple = rig.board().Beads().back();
  ASSERT_NE(purple, red);
  const std::string landed = R"("event":"landed","name":")" + purple->gameObject().name() + '"';
  bool landedWhileBursting = false;
  bool scannedWhileBursting = false;
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        EXPECT_GE(MinCounter(rig, 6), 0);
        const bool bursting = rig.explosion().IsExploding();
        if (bursting && trace.str().find(landed) != std::string::npos) landedWhileBursting = true;
        if (bursting && purple->isInitialDropCompleted) scannedWhileBursting = true;
        return !rig.input().IsInputLocked() && purple->isInitialDropCompleted;
      },
      600));
  EXPECT_TRUE(landedWhileBursting);
  EXPECT_FALSE(scannedWhileBursting);
  rig.Frames(60);

  EXPECT_TRUE(purple->gameObject().activeSelf());
  EXPECT_FALSE(red->gameObject().activeSelf());
  EXPECT_EQ(redBefore - Hidden(rig, ColorType::RED), 24);
  const std::vector<int> counters = {0, 0, 0, 5, 7, 8};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(rig.settings.GetInt("Coloumn" + std::to_string(c)), counters[c]) << "column " << c;
  }
}

// A check ended from outside (its bead was taken away) leaves its group
// behind; the next turn must still fill one bounded group.
TEST(CheckCycle, AGroupLeftBehindByAnEndedCheckDoesNotRunTheFillAway) {
  GameRig rig(LaterLevel(Crowded(7, 6, 12)));
  PaintBoard(rig, {"GBRGBG", "RRBGBG"});
  rig.Frames(60);
  auto& groups = rig.explosion().explosionColorHandlers;
  groups = {{rig.board().Beads()[1]}};  // a blue, left over
  SetNext(rig, ColorType::RED, ColorType::PURPLE);
  rig.TapColumn(2);  // red on the red of (5, 2), beside the reds of row 6
  rig.Frames(1);
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.input().IsInputLocked(); }, 400));
  rig.Frames(60);
  EXPECT_EQ(rig.board().BoardRows()[5], "...GBG");
  EXPECT_EQ(rig.board().BoardRows()[6], "GBBGBG");
  EXPECT_EQ(groups.size(), 1u);
}

// The deepest fill the game can meet: the largest board, every bead of one
// colour. The recursion goes as deep as the beads of that colour.
TEST(CheckCycle, TheLargestBoardOfOneColourBurstsWhole) {
  constexpr int kRow = Pomelo::kMaxRow, kColoumn = Pomelo::kMaxColoumn;
  GameRig rig(LaterLevel(Crowded(kRow, kColoumn, (kRow - 1) * kColoumn)));
  PaintBoard(rig, std::vector<std::string>(kRow - 1, std::string(kColoumn, 'R')));
  rig.Frames(90);
  const int redBefore = Hidden(rig, ColorType::RED);
  SetNext(rig, ColorType::RED, ColorType::BLUE);
  rig.TapColumn(0);
  rig.Frames(1);
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.input().IsInputLocked(); }, 1200));
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.explosion().IsExploding(); }, 1200));
  const int beads = (kRow - 1) * kColoumn + 1;
  EXPECT_EQ(redBefore - Hidden(rig, ColorType::RED), beads);
  EXPECT_TRUE(rig.board().Beads().empty());
  for (int c = 0; c < kColoumn; ++c)
    EXPECT_EQ(rig.settings.GetInt("Coloumn" + std::to_string(c)), 0);
}

// Fast play on a crowded board of two main colours, a tap the moment the lock
// is free, a restart whenever the level ends. Big groups burst here all the
// time, and a turn always ends.
class FastPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(FastPlay, KeepsEveryCounterAndReleasesEveryLock) {
  Pomelo::Level level = Crowded(8, 6, 36);
  level.levelData.redPercent = 48;
  level.levelData.bluePercent = 48;
  level.levelData.greenPercent = 4;
  level.levelData.mostCommonColorPercent = 50;
  GameRig::Options options = LaterLevel(level);
  options.seed = GetParam();
  GameRig rig(options);
  std::uint64_t dice = GetParam() * 2654435761u + 1;
  int heldFor = 0, turns = 0;
  bool tapPending = false;
  for (int frame = 0; frame < 12000; ++frame) {
    rig.Frames(1);
    ASSERT_GE(MinCounter(rig, 6), 0) << "frame " << frame;
    if (rig.state().currentGameState() == GameStates::Finish) {
      if (frame % 30 == 0) {
        rig.hub().ClickRestartButton();
      }
      heldFor = 0;
      tapPending = false;
      continue;
    }
    if (rig.input().IsInputLocked()) {
      tapPending = false;
      ASSERT_LT(++heldFor, 900) << "the lock is held for ever, frame " << frame;
      continue;
    }
    heldFor = 0;
    if (tapPending) {
      tapPending = false;  // a tap that was refused (a full column)
      continue;
    }
    // The tallest column with room: the shortest fall, so the bead lands
    // while the group before it may still be bursting.
    dice = dice * 6364136223846793005u + 1442695040888963407u;
    int column = static_cast<int>((dice >> 33) % 6), tallest = -1;
    for (int c = 0; c < 6; ++c) {
      const int count = rig.settings.GetInt("Coloumn" + std::to_string(c));
      if (count < 8 && count > tallest && (dice >> (40 + c)) % 3 != 0) {
        tallest = count;
        column = c;
      }
    }
    rig.TapColumn(column);
    tapPending = true;
    ++turns;
  }
  EXPECT_GT(turns, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FastPlay, ::testing::Values(1u, 7u, 42u),
                         [](const auto& test) { return "seed_" + std::to_string(test.param); });

using testing_support::Turn;

TEST_F(Turn, ThreeConnectedBeadsExplodeTogetherAndTwoDoNot) {
  Build({"RRGBGB"});
  Next(ColorType::GREEN);
  Play(0);  // green on red: a lone green, and a row rises under the board
  rig->Frames(30);
  EXPECT_EQ(rig->board().Beads().size(), 7u + 6u);
  EXPECT_TRUE(std::all_of(rig->explosion().explosionColorHandlers.begin(),
                          rig->explosion().explosionColorHandlers.end(),
                          [](const auto& g) { return g.empty(); }));
  PaintRisenBeads("GBGBGB");  // no red beside the reds, now in row 5
  Next(ColorType::RED);
  Play(2);  // red on green, diagonal to the red at column 1: R R . / G R — a group of three
  rig->Frames(60);
  EXPECT_EQ(rig->board().Beads().size(), 7u + 6u + 1u - 3u);
  EXPECT_EQ(rig->board().BoardRows()[5], "G.GBGB");
  EXPECT_EQ(rig->board().BoardRows()[6], "GBGBGB");
}

TEST_F(Turn, BeadsExplodeSevenHundredthsApartAndDisappearTogether) {
  Build({"GRBGBG", "BRRGBG"});  // a red group of three once a red lands on column 1
  Next(ColorType::RED);
  rig->TapColumn(1);
  rig->Frames(1);
  ColorHandler* landed = rig->board().Beads().back();
  ASSERT_TRUE(rig->RunUntil([&] { return landed->isInitialDropCompleted; }, 300));
  std::vector<int> hiddenAt;
  const auto group = rig->explosion().explosionColorHandlers.front();
  ASSERT_EQ(group.size(), 4u);
  for (int frame = 0; frame < 40; ++frame) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (hiddenAt.size() == i && !group[i]->sprite->enabled()) hiddenAt.push_back(frame);
    }
    rig->Frames(1);
  }
  ASSERT_EQ(hiddenAt.size(), 4u);
  // 0.07 s is five frames at 60 a second after the rounding of waits to frames.
  for (std::size_t i = 1; i < hiddenAt.size(); ++i) EXPECT_EQ(hiddenAt[i] - hiddenAt[i - 1], 5);
  for (auto* bead : group) EXPECT_FALSE(bead->gameObject().activeSelf());
  rig->Frames(90);
  // The blue above the red of column 2 fell into the cell below; column 1 is empty.
  EXPECT_EQ(rig->board().BoardRows()[6], "B.BGBG");
  EXPECT_EQ(rig->board().BoardRows()[5], "G..GBG");
}

TEST_F(Turn, AColorfulBeadMatchesOnlyColorfulBeads) {
  Build({"CCRRGB"});
  Next(ColorType::RED);
  Play(2);  // red on red, diagonal to a colourful bead: only the three reds go
  rig->Frames(40);
  EXPECT_EQ(rig->board().BoardRows()[6], "CC..GB");
  Next(ColorType::COLORFUL);
  Play(0);  // colourful on colourful: all three go
  rig->Frames(40);
  EXPECT_EQ(rig->board().BoardRows()[6], "....GB");
}

class Losses : public Turn {};

// The board's last `count` cells hold beads: columns 0 and 1 one below the top or lower.
std::vector<std::string> CrowdedBoard(int count) {
  const std::vector<std::string> rows = {"RGBRGB", "GBRGBR", "BRGBRG", "RGBRGB",
                                         "GBRGBR", "BRGBRG", "RGBRGB"};
  std::string cells;
  for (const std::string& row : rows) cells += row;
  return {cells.substr(cells.size() - static_cast<std::size_t>(count))};
}

TEST_F(Losses, ATurnWithoutExplosionWithAFullColumnEndsTheLevelLost) {
  Build(CrowdedBoard(40));  // columns 2 to 5 full; the tap fills column 0 too
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_EQ(rig->state().currentGameState(), GameStates::Finish);
  EXPECT_TRUE(rig->hud().isFinished());
  // The fail panel follows half a second after the loss.
  EXPECT_TRUE(rig->RunUntil([&] { return rig->hud().finishCards().fail->activeSelf(); }, 40));
}

TEST_F(Losses, ATurnWithoutExplosionWithEveryColumnOneBelowTheTopEndsTheLevelLost) {
  Build(CrowdedBoard(35));  // column 0 holds five, the others six: the tap brings it to six
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_TRUE(rig->hud().isFinished());
  // The fail panel follows half a second after the loss.
  EXPECT_TRUE(rig->RunUntil([&] { return rig->hud().finishCards().fail->activeSelf(); }, 40));
}

TEST_F(Losses, ATurnThatStillHasRoomGoesOn) {
  Build(CrowdedBoard(34));  // columns 0 and 1 hold five: after the tap column 1 still does
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_FALSE(rig->hud().isFinished());
}

// The probe reaches the eight neighbours and no bead two cells away only at
// the board scales the bead's box is made for; a screen too narrow for them
// keeps the smallest one (and shows the world smaller), so the same turn
// bursts the same group on every screen.
class GroupsOnEveryScreen : public Turn, public ::testing::WithParamInterface<platform::Screen> {};

TEST_P(GroupsOnEveryScreen, TheDroppedBeadsGroupAndNoBeadTwoCellsAway) {
  Build({"RRGRGB"}, GetParam());
  EXPECT_GE(rig->board().containerScale(), Pomelo::kMinContainerScale);
  Next(ColorType::RED);
  Play(0);  // red on red: with the red beside it, three; the red two cells on stays
  rig->Frames(60);
  EXPECT_EQ(rig->board().BoardRows()[6], "..GRGB");
}

INSTANTIATE_TEST_SUITE_P(Screens, GroupsOnEveryScreen,
                         ::testing::Values(platform::Screen{500, 1600}, platform::Screen{720, 1280},
                                           platform::Screen{1080, 2340},
                                           platform::Screen{1536, 2048}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
                         });

}  // namespace

namespace platform {
void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.width << 'x' << screen.height;
}
}  // namespace platform
