// Column taps through the real input path: what a tap selects, when it is
// refused, the keys that tap and the lit column, and the first level's two
// scripted tutorial taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/board_templates.h"
#include "game/base/arrow_handler.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/effects/vfx_controller.h"
#include "game/input/interaction_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "shell/canvas_controller.h"
#include "shell/level_controller.h"
#include "tests/support/turn_fixture.h"

namespace {

using Pomelo::ColorHandler;
using Pomelo::ColorType;
using Pomelo::InteractionController;
using testing_support::GameRig;
using testing_support::LaterLevel;
using testing_support::PaintBoard;
using testing_support::TestLevel;
using testing_support::Turn;

TEST_F(Turn, ATapOnATileALowTileABeadOrAnArrowSelectsThatColumn) {
  Build({"RGBRGB"});
  auto& board = rig->board();
  const platform::Vector3 points[] = {
      board.baseHandlers()[2 * 6 + 4]->transform().position(),
      board.baseLowHandlers()[4]->transform().position() + platform::Vector3{0, 0.35f, 0},
      board.Beads()[4]->transform().position(), board.arrowHandlers()[4]->transform().position()};
  for (const auto& p : points) {
    const int before = Counter(4);
    rig->TapWorld(p);
    rig->Frames(1);
    EXPECT_EQ(input().tappedColoumn(), 4);
    EXPECT_EQ(Counter(4), before + 1);  // counted at the tap, before the bead lands
    ASSERT_TRUE(rig->RunUntil([&] { return !input().IsInputLocked(); }, 400));
  }
}

TEST_F(Turn, ASecondPressWhileABeadIsOnItsWayIsIgnored) {
  Build({"RGBRGB"});
  const std::size_t before = rig->board().Beads().size();
  rig->TapColumn(0);
  rig->Frames(3);
  ASSERT_TRUE(input().IsInputLocked());
  rig->TapColumn(5);
  rig->Frames(2);
  EXPECT_EQ(rig->board().Beads().size(), before + 1);
  EXPECT_EQ(Counter(5), 1);
}

// Columns 2 to 5 full to the top, columns 0 and 1 one below it.
const std::vector<std::string> kFourFullColumns = {"BRGB",   "RGBRGB", "GBRGBR", "BRGBRG",
                                                   "RGBRGB", "GBRGBR", "BRGBRG"};

TEST_F(Turn, AFullColumnRefusesTheTapAndLeavesTheLockFree) {
  Build(kFourFullColumns);
  const std::size_t before = rig->board().Beads().size();
  rig->TapColumn(2);
  rig->Frames(2);
  EXPECT_FALSE(input().IsInputLocked());
  EXPECT_EQ(rig->board().Beads().size(), before);
  EXPECT_EQ(Counter(2), 7);
}

TEST_F(Turn, NothingIsAcceptedOnceTheLevelIsFinished) {
  Build({"RGBRGB"});
  rig->state().SetCurrentGameState(GameStates::Finish);
  rig->TapColumn(1);
  rig->Frames(2);
  EXPECT_FALSE(input().IsInputLocked());
  EXPECT_EQ(Counter(1), 1);
}

// Keys on the board: a key press goes through the tap's own path.
void Press(GameRig& rig, platform::Key key) {
  rig.backend.ScheduleKey(static_cast<long long>(rig.engine->time().frameCount), key);
  rig.Frames(1);
}

platform::Color TileColor(GameRig& rig, int row, int column) {
  const int columns = rig.board().PlayedLevel().coloumn;
  return rig.board()
      .baseHandlers()[static_cast<std::size_t>(row * columns + column)]
      ->GetComponent<platform::SpriteRenderer>()
      ->color;
}

TEST_F(Turn, KeysOneToNineTapColumnsFromTheLeftThroughTheInputLockAndTheFullColumnTest) {
  Build({"RGBRGB"});
  Press(*rig, platform::Key::Digit3);
  EXPECT_TRUE(input().IsInputLocked());
  EXPECT_EQ(input().tappedColoumn(), 2);
  EXPECT_EQ(Counter(2), 2);
  Press(*rig, platform::Key::Digit5);  // the bead is still on its way
  EXPECT_EQ(Counter(4), 1);
  ASSERT_TRUE(rig->RunUntil([&] { return !input().IsInputLocked(); }, 400));
  Press(*rig, platform::Key::Digit9);  // no ninth column on this board
  EXPECT_FALSE(input().IsInputLocked());
  Press(*rig, platform::Key::Digit6);
  EXPECT_EQ(Counter(5), 2);

  Build(kFourFullColumns);
  Press(*rig, platform::Key::Digit3);
  EXPECT_FALSE(input().IsInputLocked());
  EXPECT_EQ(Counter(2), 7);
  Press(*rig, platform::Key::Digit1);
  EXPECT_TRUE(input().IsInputLocked());
  EXPECT_EQ(Counter(0), 7);
}

TEST_F(Turn, LeftAndRightMoveTheLitColumnAndSpaceOrDownTapsIt) {
  Build({"RGBRGB"});
  const platform::Color own = TileColor(*rig, 0, 3);
  Press(*rig, platform::Key::Right);  // the first press only shows the light, in the middle
  EXPECT_EQ(input().litColoumn(), 3);
  EXPECT_FALSE(input().IsInputLocked());
  EXPECT_NE(TileColor(*rig, 0, 3), own);
  for (platform::Key k :
       {platform::Key::Right, platform::Key::Left, platform::Key::Left, platform::Key::Left}) {
    Press(*rig, k);
  }
  EXPECT_EQ(input().litColoumn(), 1);
  EXPECT_EQ(TileColor(*rig, 0, 3), own);  // given back when the light moved on
  Press(*rig, platform::Key::Space);
  EXPECT_EQ(Counter(1), 2);
  ASSERT_TRUE(rig->RunUntil([&] { return !input().IsInputLocked(); }, 400));
  for (int i = 0; i < 8; ++i) Press(*rig, platform::Key::Left);  // stops at the edge
  rig->Frames(120);  // the row that the quiet turn pushed up has risen
  const int before = Counter(0);
  Press(*rig, platform::Key::Down);
  EXPECT_EQ(Counter(0), before + 1);
}

TEST_F(Turn, APointerRestingOverAColumnLightsItsTilesAndArrowButNotOverTheHud) {
  Build({"RGBRGB"});
  auto& board = rig->board();
  auto arrowColor = [&](int c) {
    return board.arrowHandlers()[static_cast<std::size_t>(c)]
        ->GetComponent<platform::SpriteRenderer>()
        ->color;
  };
  const platform::Color ownTile = TileColor(*rig, 2, 4), ownArrow = arrowColor(4);
  const platform::Color otherTile = TileColor(*rig, 2, 2);
  auto hover = [&](platform::Vector2 at) {
    rig->backend.ScheduleHover(static_cast<long long>(rig->engine->time().frameCount), at);
    rig->Frames(1);
  };
  hover(*content::ColumnScreenPoint(*rig->engine->activeScene(), 4));
  EXPECT_EQ(input().litColoumn(), 4);
  EXPECT_NE(TileColor(*rig, 2, 4), ownTile);
  EXPECT_NE(arrowColor(4), ownArrow);
  EXPECT_EQ(TileColor(*rig, 2, 2), otherTile);
  EXPECT_EQ(Counter(4), 1);  // lit, not tapped
  hover({1000, 60});         // the help button
  EXPECT_EQ(input().litColoumn(), std::nullopt);
  EXPECT_EQ(TileColor(*rig, 2, 4), ownTile);
  EXPECT_EQ(arrowColor(4), ownArrow);
}

TEST(FirstLevel, KeysMeetTheTutorialColumnsAsTapsDo) {
  GameRig rig(GameRig::Options{});
  Press(rig, platform::Key::Digit1);
  EXPECT_FALSE(rig.input().IsInputLocked());
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 0);
  Press(rig, platform::Key::Digit4);
  EXPECT_TRUE(rig.input().IsInputLocked());
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 1);
}

}  // namespace

namespace {

// The first level on a fresh install, end to end through the real input path.
TEST(FirstLevel, TwoTutorialTapsWinIt) {
  GameRig rig(GameRig::Options{});
  auto& board = rig.board();
  auto& input = rig.input();
  auto tap = [&](int column) {
    rig.TapColumn(column);
    rig.Frames(2);  // down, then up: the next tap's finger is free again
  };
  tap(2);
  EXPECT_FALSE(input.IsInputLocked());
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 0);

  tap(3);
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 1);
  EXPECT_FALSE(board.pieces().handIcon->activeSelf());
  for (auto* bead : board.firstTutorialColorHandlers()) EXPECT_FALSE(bead->scaleAnimation);
  ColorHandler* orange = board.Beads().back();
  EXPECT_EQ(orange->colorType(), ColorType::ORANGE);
  ASSERT_TRUE(rig.RunUntil([&] { return !input.IsInputLocked(); }, 400));
  // The second tutorial starts with the first explosion, the hand over tile 13.
  for (auto* bead : board.secondTutorialColorHandlers())
    EXPECT_TRUE(bead->IsRunning(bead->scaleAnimation));
  EXPECT_TRUE(board.pieces().handIcon->activeSelf());
  EXPECT_EQ(board.pieces().handIcon->transform().position(),
            board.baseHandlers()[13]->transform().position() + Pomelo::GameController::kHandOffset);
  // The orange group of five shows the text burst with the picture for five.
  auto* vfx = &rig.effects();
  ASSERT_TRUE(rig.RunUntil([&] { return vfx->textObject->activeSelf(); }, 60));
  EXPECT_EQ(vfx->textObject->GetComponent<platform::ParticleSystem>()->material->mainTexture,
            vfx->textTextures[0]);
  rig.Frames(60);
  EXPECT_EQ(board.Beads().size(), 12u + 1u - 5u);

  tap(0);
  EXPECT_FALSE(input.IsInputLocked());
  EXPECT_EQ(rig.settings.GetInt("SecondTutorial"), 0);
  tap(1);
  EXPECT_EQ(rig.settings.GetInt("SecondTutorial"), 1);
  EXPECT_EQ(board.Beads().back()->colorType(), ColorType::BLUE);
  ASSERT_TRUE(
      rig.RunUntil([&] { return rig.state().currentGameState() == GameStates::Finish; }, 600));
  ASSERT_TRUE(rig.RunUntil([&] { return rig.hud().isFinished(); }, 600));
  // The win panel follows the confetti, 2.5 s after the win.
  EXPECT_TRUE(rig.RunUntil([&] { return rig.hud().finishCards().win->activeSelf(); }, 160));
  EXPECT_FALSE(rig.hud().finishCards().fail->activeSelf());
}

// A player who left between the two tutorial taps comes back to a fresh
// tutorial board: the script starts again from its first tap.
class ResumedFirstLevel : public ::testing::TestWithParam<int> {};

// Any stored value but 0 is a tutorial step done, as a hand-edited save may have it.
TEST_P(ResumedFirstLevel, BetweenTheTutorialsStartsTheScriptAgain) {
  GameRig::Options o;
  const int stored = GetParam();
  o.prepare = [stored](platform::Settings& s) { s.SetInt("FirstTutorial", stored); };
  GameRig rig(o);
  EXPECT_EQ(rig.settings.GetInt("FirstTutorial"), 0);
  rig.TapColumn(3);
  rig.Frames(1);
  ASSERT_TRUE(rig.input().IsInputLocked());
  EXPECT_EQ(rig.board().Beads().back()->colorType(), ColorType::ORANGE);
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.input().IsInputLocked(); }, 400));
  rig.Frames(60);
  EXPECT_EQ(rig.board().Beads().size(), 12u + 1u - 5u);
}

INSTANTIATE_TEST_SUITE_P(StoredFlags, ResumedFirstLevel, ::testing::Values(1, 7, -1),
                         [](const auto& test) {
                           return "Stored" + std::string(test.param < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(test.param));
                         });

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
void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.width << 'x' << screen.height;
}
}  // namespace platform

namespace {

TEST_P(TutorialHand, PointsIntoTheColumnToTap) {
  GameRig::Options o;
  o.screen = GetParam();
  GameRig rig(o);
  auto& board = rig.board();
  const float halfCell = board.CellPitch() * board.containerScale() / 2;
  auto expectOver = [&](int tile) {
    const float column =
        board.baseHandlers()[static_cast<std::size_t>(tile)]->transform().position().x;
    for (float pulse : {0.8f, 1.0f}) {
      EXPECT_NEAR(Fingertip(*board.pieces().handIcon, pulse).x, column, halfCell * 0.9f)
          << "tile " << tile << " at pulse scale " << pulse;
    }
  };
  expectOver(15);  // column 3, the first tutorial's
  rig.TapColumn(3);
  rig.Frames(1);
  ASSERT_TRUE(rig.RunUntil([&] { return board.pieces().handIcon->activeSelf(); }, 400));
  expectOver(13);  // column 1, the second tutorial's
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialHand,
                         ::testing::Values(platform::Screen{1080, 1920},
                                           platform::Screen{1080, 2340},
                                           platform::Screen{720, 1280}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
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
  EXPECT_TRUE(rig.input().IsInputLocked());
}

}  // namespace
