// Whole turns in the real game scene: taps, placement, the drop, the lock, groups.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/board_templates.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/board/arrow_handler.h"
#include "game/effects/vfx_controller.h"
#include "game/explosion/explosion_controller.h"
#include "game/input/interaction_controller.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "shell/canvas_controller.h"
#include "shell/level_controller.h"
#include "tests/support/game_rig.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using Pomelo::InteractionController;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;

// A board whose initial beads take the given colours, bottom row first, left
// to right ('.' leaves a cell empty is not possible: beads fill from the end).
class Turn : public ::testing::Test {
 protected:
  std::unique_ptr<GameRig> rig;

  // `rows` top first, one letter a cell (R G B O P K Y C), all the same length;
  // the level is 7 x 6 and the letters fill its last cells.
  void Build(const std::vector<std::string>& rows) {
    int count = 0;
    for (const auto& r : rows) count += static_cast<int>(r.size());
    rig = std::make_unique<GameRig>(LaterLevel(TestLevel(7, 6, count)));
    PaintBoard(*rig, rows);
    rig->Frames(60);  // settle
  }
  void Next(ColorType next, ColorType after = ColorType::PURPLE) {
    rig->board().SetBlockColorValue({Pomelo::ToInt(next), Pomelo::ToInt(after)});
  }
  InteractionController& input() { return *InteractionController::instance; }
  int Counter(int c) { return rig->settings.GetInt("Coloumn" + std::to_string(c)); }
  // Taps a column and runs until its bead's turn is over.
  void Play(int column) {
    rig->TapColumn(column);
    rig->Frames(1);
    ASSERT_TRUE(rig->RunUntil([&] { return !input().isClicked; }, 400));
  }
};

TEST_F(Turn, ATapOnATileALowTileABeadOrAnArrowSelectsThatColumn) {
  Build({"RGBRGB"});
  auto& board = rig->board();
  const platform::Vector3 points[] = {
      board.baseHandlers[2 * 6 + 4]->transform().position(),
      board.baseLowHandlers[4]->transform().position() + platform::Vector3{0, 0.35f, 0},
      board.colorHandlers[4]->transform().position(),
      board.arrowHandlers[4]->transform().position()};
  for (const auto& p : points) {
    const int before = Counter(4);
    rig->TapWorld(p);
    rig->Frames(1);
    EXPECT_EQ(input().currentColoumnIndex, 4);
    EXPECT_EQ(Counter(4), before + 1);  // counted at the tap, before the bead lands
    ASSERT_TRUE(rig->RunUntil([&] { return !input().isClicked; }, 400));
    input().currentColoumnIndex = -1;
  }
}

TEST_F(Turn, ASecondPressWhileABeadIsOnItsWayIsIgnored) {
  Build({"RGBRGB"});
  const std::size_t before = rig->board().colorHandlers.size();
  rig->TapColumn(0);
  rig->Frames(3);
  ASSERT_TRUE(input().isClicked);
  rig->TapColumn(5);
  rig->Frames(2);
  EXPECT_EQ(rig->board().colorHandlers.size(), before + 1);
  EXPECT_EQ(Counter(5), 1);
}

TEST_F(Turn, AFullColumnRefusesTheTapAndLeavesTheLockFree) {
  Build({"RGBRGB"});
  rig->settings.SetInt("Coloumn2", 7);
  const std::size_t before = rig->board().colorHandlers.size();
  rig->TapColumn(2);
  rig->Frames(2);
  EXPECT_FALSE(input().isClicked);
  EXPECT_EQ(rig->board().colorHandlers.size(), before);
  EXPECT_EQ(Counter(2), 7);
}

TEST_F(Turn, NothingIsAcceptedOnceTheLevelIsFinished) {
  Build({"RGBRGB"});
  LevelController::instance->SetCurrentGameState(GameStates::Finish);
  rig->TapColumn(1);
  rig->Frames(2);
  EXPECT_FALSE(input().isClicked);
  EXPECT_EQ(Counter(1), 1);
}

TEST_F(Turn, AnEmptyColumnBooksTheBottomCellAndTheBeadRestsOnTheLowTile) {
  Build({"RGBRG"});  // cells 37..41: column 0 of row 6 stays empty
  Next(ColorType::YELLOW);
  Play(0);
  ColorHandler* bead = rig->board().colorHandlers.back();
  EXPECT_EQ(bead->gameObject().name(), "Color 6_0");
  EXPECT_EQ(bead->chipColor.rowIndex, 6);
  EXPECT_EQ(bead->chipColor.coloumnIndex, 0);
  rig->Frames(60);
  EXPECT_EQ(rig->board().BoardRows()[6], "YRGBRG");
}

TEST_F(Turn, ABeadLandsOnItsOwnColumnsTopBeadNotOnItsNeighbours) {
  Build({"RG", "GBRGBR", "BRGBRG"});  // column 3 is two high, column 4 three high
  Next(ColorType::YELLOW);
  Play(3);
  rig->Frames(60);
  EXPECT_EQ(rig->board().BoardRows()[4], "...YRG");
  EXPECT_EQ(rig->board().colorHandlers.back()->gameObject().name(), "Color 4_3");
}

TEST_F(Turn, AColumnWhoseTopRecordIsRowZeroBooksItsOwnTopCell) {
  Build({"RGBRGB"});
  // Records drift upward in play; here column 4's record is made to name row 0.
  rig->board().colorHandlers[4]->chipColor.rowIndex = 0;
  Next(ColorType::YELLOW);
  Play(4);
  ColorHandler* bead = rig->board().colorHandlers.back();
  EXPECT_EQ(bead->gameObject().name(), "Color 0_4");
  EXPECT_EQ(bead->chipColor.coloumnIndex, 4);
  EXPECT_FALSE(input().isClicked);
}

struct LockCase {
  const char* name;
  std::vector<std::string> board;
  int column;
  ColorType bead;
  int framesAfterTheCheck;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class InputLock : public Turn, public ::testing::WithParamInterface<LockCase> {};

TEST_P(InputLock, IsReleasedAfterTheFirstExplodingGroupsWait) {
  const LockCase& c = GetParam();
  Build(c.board);
  Next(c.bead);
  rig->TapColumn(c.column);
  rig->Frames(1);
  ColorHandler* bead = rig->board().colorHandlers.back();
  ASSERT_TRUE(rig->RunUntil([&] { return bead->isInitialDropCompleted; }, 300));
  int frames = 0;
  while (input().isClicked && frames < 100) {
    rig->Frames(1);
    ++frames;
    if (!input().isClicked) {
      // Released while the landed bead, part of the group, is still on the board.
      EXPECT_TRUE(bead->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(frames, c.framesAfterTheCheck);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, InputLock,
    ::testing::Values(LockCase{"NothingExplodes", {"RGBRGB"}, 0, ColorType::YELLOW, 1},
                      // Three reds in row 6 plus the dropped red: a group of four, 0.28 s.
                      LockCase{"GroupOfFour", {"RRRGBG"}, 0, ColorType::RED, 17}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turn, ThreeConnectedBeadsExplodeTogetherAndTwoDoNot) {
  Build({"RRGBGB"});
  Next(ColorType::GREEN);
  Play(0);  // green on red: a lone green
  rig->Frames(30);
  EXPECT_EQ(rig->board().colorHandlers.size(), 7u);
  EXPECT_TRUE(std::all_of(Pomelo::ExplosionController::instance->explosionColorHandlers.begin(),
                          Pomelo::ExplosionController::instance->explosionColorHandlers.end(),
                          [](const auto& g) { return g.empty(); }));
  Next(ColorType::RED);
  Play(2);  // red on green, diagonal to the red at column 1: R R . / G R — a group of three
  rig->Frames(60);
  EXPECT_EQ(rig->board().colorHandlers.size(), 5u);
  EXPECT_EQ(rig->board().BoardRows()[6], "G.GBGB");
}

TEST_F(Turn, BeadsExplodeSevenHundredthsApartAndDisappearTogether) {
  Build({"GRBGBG", "BRRGBG"});  // a red group of three once a red lands on column 1
  Next(ColorType::RED);
  rig->TapColumn(1);
  rig->Frames(1);
  ColorHandler* landed = rig->board().colorHandlers.back();
  ASSERT_TRUE(rig->RunUntil([&] { return landed->isInitialDropCompleted; }, 300));
  std::vector<int> hiddenAt;
  const auto group = Pomelo::ExplosionController::instance->explosionColorHandlers.front();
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

}  // namespace

namespace {

// The first level on a fresh install, end to end through the real input path.
TEST(FirstLevel, TwoTutorialTapsWinIt) {
  GameRig rig(GameRig::Options{});
  auto& board = rig.board();
  auto& input = *InteractionController::instance;
  auto tap = [&](int column) {
    rig.TapColumn(column);
    rig.Frames(2);  // down, then up: the next tap's finger is free again
  };
  tap(2);
  EXPECT_FALSE(input.isClicked);
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 0);

  tap(3);
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 1);
  EXPECT_FALSE(board.handIcon->activeSelf());
  for (auto* bead : board.firstTutorialColorHandlers) EXPECT_FALSE(bead->scaleAnimation);
  ColorHandler* orange = board.colorHandlers.back();
  EXPECT_EQ(orange->colorType(), ColorType::ORANGE);
  ASSERT_TRUE(rig.RunUntil([&] { return !input.isClicked; }, 400));
  // The second tutorial starts with the first explosion, the hand over tile 13.
  for (auto* bead : board.secondTutorialColorHandlers)
    EXPECT_TRUE(bead->IsRunning(bead->scaleAnimation));
  EXPECT_TRUE(board.handIcon->activeSelf());
  EXPECT_EQ(board.handIcon->transform().position(),
            board.baseHandlers[13]->transform().position() + Pomelo::GameController::kHandOffset);
  // The orange group of five shows the text burst with the picture for five.
  auto* vfx = Pomelo::VFXController::instance;
  ASSERT_TRUE(rig.RunUntil([&] { return vfx->textObject->activeSelf(); }, 60));
  EXPECT_EQ(vfx->textObject->GetComponent<platform::ParticleSystem>()->material->mainTexture,
            vfx->textTextures[0]);
  rig.Frames(60);
  EXPECT_EQ(board.colorHandlers.size(), 12u + 1u - 5u);

  tap(0);
  EXPECT_FALSE(input.isClicked);
  EXPECT_EQ(rig.settings.GetInt("SecondTutorial"), 0);
  tap(1);
  EXPECT_EQ(rig.settings.GetInt("SecondTutorial"), 1);
  EXPECT_EQ(board.colorHandlers.back()->colorType(), ColorType::BLUE);
  ASSERT_TRUE(rig.RunUntil(
      [&] { return LevelController::instance->currentGameState() == GameStates::Finish; }, 600));
  ASSERT_TRUE(rig.RunUntil([&] { return CanvasController::instance->isFinished(); }, 600));
  EXPECT_TRUE(CanvasController::instance->winPanel->activeSelf());
  EXPECT_FALSE(CanvasController::instance->failPanel->activeSelf());
}

// A player who left between the two tutorial taps comes back to a fresh
// tutorial board: the script starts again from its first tap.
TEST(FirstLevel, ResumedBetweenTheTutorialsStartsTheScriptAgain) {
  GameRig::Options o;
  o.prepare = [](platform::Settings& s) { s.SetInt("FirstTutorial", 1); };
  GameRig rig(o);
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 0);
  rig.TapColumn(3);
  rig.Frames(1);
  ASSERT_TRUE(InteractionController::instance->isClicked);
  EXPECT_EQ(rig.board().colorHandlers.back()->colorType(), ColorType::ORANGE);
  ASSERT_TRUE(rig.RunUntil([&] { return !InteractionController::instance->isClicked; }, 400));
  rig.Frames(60);
  EXPECT_EQ(rig.board().colorHandlers.size(), 12u + 1u - 5u);
}

// Where the fingertip of the tutorial hand is, in world units, at a pulse scale.
platform::Vector3 Fingertip(const platform::GameObject& hand, float pulse) {
  const platform::Sprite& picture = hand.GetComponent<platform::SpriteRenderer>()->sprite;
  const platform::Vector2 tip{content::kHandFingertip.x / content::kHandWidth,
                              1.0f - content::kHandFingertip.y / content::kHandHeight};
  const platform::Vector2 fromPivot = platform::Vector2{
      (tip.x - picture.pivot.x) * picture.size().x, (tip.y - picture.pivot.y) * picture.size().y};
  const float scale = hand.transform().lossyScale().x / hand.transform().localScale().x * pulse;
  return hand.transform().position() + platform::Vector3{fromPivot.x, fromPivot.y, 0} * scale;
}

class TutorialHand : public ::testing::TestWithParam<platform::Screen> {};

}  // namespace

namespace platform {
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.width << 'x' << screen.height; }
}  // namespace platform

namespace {

TEST_P(TutorialHand, PointsIntoTheColumnToTap) {
  GameRig::Options o;
  o.screen = GetParam();
  GameRig rig(o);
  auto& board = rig.board();
  const float halfCell = board.distanceBetweenBeads * board.containerScale() / 2;
  auto expectOver = [&](int tile) {
    const float column =
        board.baseHandlers[static_cast<std::size_t>(tile)]->transform().position().x;
    for (float pulse : {0.8f, 1.0f}) {
      EXPECT_NEAR(Fingertip(*board.handIcon, pulse).x, column, halfCell * 0.9f)
          << "tile " << tile << " at pulse scale " << pulse;
    }
  };
  expectOver(15);  // column 3, the first tutorial's
  rig.TapColumn(3);
  rig.Frames(1);
  ASSERT_TRUE(rig.RunUntil([&] { return board.handIcon->activeSelf(); }, 400));
  expectOver(13);  // column 1, the second tutorial's
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialHand,
                         ::testing::Values(platform::Screen{1080, 1920},
                                           platform::Screen{1080, 2340},
                                           platform::Screen{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(FirstLevel, ReplayedWithBothTutorialsDoneAcceptsAnyColumn) {
  GameRig::Options o;
  o.prepare = [](platform::Settings& s) {
    s.SetInt("FirstTutorial", 1);
    s.SetInt("SecondTutorial", 1);
  };
  GameRig rig(o);
  rig.TapColumn(5);
  rig.Frames(1);
  EXPECT_TRUE(InteractionController::instance->isClicked);
}

}  // namespace

namespace {

class Losses : public Turn {};

TEST_F(Losses, ATurnWithoutExplosionWithAFullColumnEndsTheLevelLost) {
  Build({"RGBRGB"});
  rig->settings.SetInt("Coloumn3", 7);
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_EQ(LevelController::instance->currentGameState(), GameStates::Finish);
  EXPECT_TRUE(CanvasController::instance->isFinished());
  EXPECT_TRUE(CanvasController::instance->failPanel->activeSelf());
}

TEST_F(Losses, ATurnWithoutExplosionWithEveryColumnOneBelowTheTopEndsTheLevelLost) {
  Build({"RGBRGB"});
  for (int c = 1; c < 6; ++c) rig->settings.SetInt("Coloumn" + std::to_string(c), 6);
  rig->settings.SetInt("Coloumn0", 5);  // the tap brings it to 6 too
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_TRUE(CanvasController::instance->isFinished());
  EXPECT_TRUE(CanvasController::instance->failPanel->activeSelf());
}

TEST_F(Losses, ATurnThatStillHasRoomGoesOn) {
  Build({"RGBRGB"});
  for (int c = 1; c < 6; ++c) rig->settings.SetInt("Coloumn" + std::to_string(c), 6);
  Next(ColorType::YELLOW);
  Play(0);
  rig->Frames(3);
  EXPECT_FALSE(CanvasController::instance->isFinished());
}

// A bead whose record names another column never meets the landing test; the
// drop gives up after 3 s and releases the lock all the same.
TEST_F(Turn, ABeadThatNeverMeetsTheLandingTestReleasesTheLockAfterThreeSeconds) {
  Build({"RGBRGB"});
  Next(ColorType::YELLOW);
  rig->TapColumn(2);
  rig->Frames(1);
  rig->board().colorHandlers.back()->chipColor.coloumnIndex = 5;
  int frames = 0;
  while (input().isClicked && frames < 600) {
    rig->Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 180);  // not before the 3 s are up
  EXPECT_LT(frames, 200);  // and soon after: 0.1 s more, then the check
}

}  // namespace
