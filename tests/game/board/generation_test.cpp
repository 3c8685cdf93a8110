// The board the game scene generates: layout, scale, colours, tutorial set-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/arrow_handler.h"
#include "game/base/board_rules.h"
#include "game/base/level.h"
#include "game/base/theme_container.h"
#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Vector3;
using Pomelo::GameController;
using testing_support::GameRig;
using testing_support::PrintTo;
using testing_support::TestLevel;

// Any level but the first: the tutorial set-up stays out of the way.
GameRig::Options Later(std::vector<Pomelo::Level> levels, platform::Screen screen = {1080, 1920},
                       std::uint64_t seed = 1) {
  GameRig::Options o;
  o.levels = std::move(levels);
  o.screen = screen;
  o.seed = seed;
  o.prepare = [](platform::Settings& s) {
    s.SetInt("level", 0);
    s.SetInt("currentLevel", 4);
  };
  return o;
}

struct ScaleCase {
  const char* name;
  int row, coloumn, width, height;
  float scale;
  float gameY;  // where the board's root ends up
};

class ContainerScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ContainerScale, FitsTheScreenUnderTheCap) {
  const ScaleCase& c = GetParam();
  GameRig rig(Later({TestLevel(c.row, c.coloumn, 0)}, {c.width, c.height}));
  GameController& board = rig.board();
  EXPECT_NEAR(board.containerScale(), c.scale, 1e-4);
  for (auto* container : {board.pieces().colorContainer, board.pieces().baseContainer,
                          board.pieces().arrowContainer}) {
    EXPECT_EQ(container->transform().localScale(),
              (Vector3{board.containerScale(), board.containerScale(), 1}));
  }
  EXPECT_NEAR(board.pieces().gameTransform->transform().localPosition().y, c.gameY, 1e-6);
  // The view's bottom edge stays where a phone's is, so the board stands as high over the
  // screen's bottom (under a thumb), and a world unit spans the same share of the screen's
  // width as on a phone at most.
  const platform::Camera* camera = platform::Camera::main(*rig.engine->activeScene());
  EXPECT_NEAR(camera->transform().position().y - camera->orthographicSize, -6.0f, 1e-5f);
  EXPECT_GE(2 * camera->orthographicSize * static_cast<float>(c.width) / c.height, 6.75f - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ContainerScale,
    ::testing::Values(ScaleCase{"TallPhoneKeepsThePhonesBoard", 7, 6, 1080, 2340, 576.0f / 1090,
                                -0.4f},
                      ScaleCase{"Phone", 7, 6, 1080, 1920, 576.0f / 1090, -0.4f},
                      ScaleCase{"TabletHitsTheCap", 7, 6, 1536, 2048, 0.53f, -0.4f},
                      ScaleCase{"EightRowsCapped", 8, 6, 1080, 1920, 0.46f, -0.4f},
                      ScaleCase{"SixBySixCapped", 6, 6, 1536, 2048, 0.58f, -0.4f}),
    [](const auto& test) { return std::string(test.param.name); });

// A phone on its side: the camera shows the board as large as the height under the goals
// allows, its bottom row near the screen's bottom edge.
TEST(Generation, ALandscapeScreenShowsTheBoardAsLargeAsItsHeightAllows) {
  constexpr platform::Screen kLandscape{2532, 1170};
  GameRig rig(Later({TestLevel(7, 6, 0)}, kLandscape));
  const platform::Camera* camera = platform::Camera::main(*rig.engine->activeScene());
  EXPECT_LT(camera->orthographicSize, 5.5f);
  const GameController& board = rig.board();
  const Vector3 bottomRow = board.baseHandlers().back()->transform().position();
  const float y = camera->WorldToScreenPoint(bottomRow).y;
  EXPECT_GT(y, 0.8f * kLandscape.height);
  EXPECT_LT(y, static_cast<float>(kLandscape.height));
}

// The level loader's board bounds hold the layout to the scales the bead's collider is sized
// for (0.40 to 0.58), from a 3:4 tablet, where the caps decide, to a 19.5:9 phone, where the
// width does.
TEST(Generation, EveryBoardTheLoaderAcceptsScalesWithinTheBeadSizing) {
  for (const platform::Screen screen :
       {platform::Screen{1536, 2048}, platform::Screen{1080, 2340}}) {
    for (int row = Pomelo::kMinRow; row <= Pomelo::kMaxRow; ++row) {
      for (int coloumn = Pomelo::kMinColoumn; coloumn <= Pomelo::kMaxColoumn; ++coloumn) {
        GameRig rig(Later({TestLevel(row, coloumn, 0)}, screen));
        const float scale = rig.board().containerScale();
        EXPECT_GE(scale, 0.40f) << row << " x " << coloumn << " on " << screen.width << "x"
                                << screen.height;
        EXPECT_LE(scale, 0.58f) << row << " x " << coloumn << " on " << screen.width << "x"
                                << screen.height;
      }
    }
  }
}

TEST(Generation, LaysOutTilesLowTilesArrowsAndNamesThem) {
  GameRig rig(Later({TestLevel(7, 6, 8)}));
  GameController& board = rig.board();
  EXPECT_EQ(board.gridWidth(), 1090);
  EXPECT_EQ(board.gridHeight(), 1250);
  EXPECT_FLOAT_EQ(board.CellPitch(), 1.6f);
  ASSERT_EQ(board.baseHandlers().size(), 42u);
  ASSERT_EQ(board.baseLowHandlers().size(), 6u);
  ASSERT_EQ(board.arrowHandlers().size(), 6u);
  EXPECT_EQ(board.baseHandlers()[0]->transform().localPosition(), (Vector3{-4.0f, 4.8f, 0}));
  EXPECT_EQ(board.baseHandlers()[41]->transform().localPosition(), (Vector3{4.0f, -4.8f, 0}));
  EXPECT_EQ(board.baseHandlers()[41]->gameObject().name(), "Base 6_5");
  EXPECT_EQ(board.baseHandlers()[41]->baseColor.rowIndex, 6);
  for (int c = 0; c < 6; ++c) {
    auto* low = board.baseLowHandlers()[static_cast<std::size_t>(c)];
    EXPECT_FLOAT_EQ(low->transform().localPosition().y, -6.4f);
    EXPECT_EQ(low->baseColor.rowIndex, 7);
    EXPECT_EQ(low->gameObject().name(), "Base 7_" + std::to_string(c));
    auto* arrow = board.arrowHandlers()[static_cast<std::size_t>(c)];
    EXPECT_NEAR(arrow->transform().localPosition().y, 6.6f, 1e-5);
    EXPECT_EQ(arrow->arrowColor.rowIndex, -1);
    EXPECT_EQ(arrow->arrowColor.coloumnIndex, c);
    EXPECT_EQ(arrow->gameObject().name(), "Arrow -1_" + std::to_string(c));
  }
  // The last eight cells by number: row 5 columns 4 and 5, and all of row 6.
  ASSERT_EQ(board.Beads().size(), 8u);
  EXPECT_EQ(board.Beads()[0]->gameObject().name(), "Color 5_4");
  EXPECT_EQ(board.Beads()[1]->gameObject().name(), "Color 5_5");
  EXPECT_EQ(board.Beads()[7]->gameObject().name(), "Color 6_5");
  for (auto* bead : board.Beads()) {
    EXPECT_EQ(bead->GetComponent<platform::Rigidbody2D>()->type(), platform::BodyType::Dynamic);
  }
}

TEST(Generation, StripesTilesAndArrowsByColumn) {
  GameRig rig(Later({TestLevel(7, 6, 0)}));
  const auto* theme = &rig.theme();
  for (auto* tile : rig.board().baseHandlers()) {
    const auto want =
        tile->baseColor.coloumnIndex % 2 ? theme->tileDarkColor : theme->tileLightColor;
    EXPECT_EQ(tile->GetComponent<platform::SpriteRenderer>()->color, want)
        << tile->gameObject().name();
  }
  EXPECT_EQ(rig.board().arrowHandlers()[1]->GetComponent<platform::SpriteRenderer>()->color,
            theme->tileDarkColor);
}

TEST(Generation, GivesTheCornersTheirPicturesAndEveryRimTileItsPieceOfTheShadow) {
  GameRig rig(Later({TestLevel(7, 6, 0)}));
  GameController& board = rig.board();
  const platform::RectInt plainTile =
      board.baseHandlers()[20]->GetComponent<platform::SpriteRenderer>()->sprite.region;
  struct Case {
    int n;
    int corner;  // -1: the template's picture
    int shadow;  // -1: no shadow shown
  };
  // Cells 0, 5, 36, 41 are the corners of 7 x 6; 6 starts a row, 2 is on the top, 11 ends a
  // row, 38 is on the bottom, 20 is inside and has none.
  const Case cases[] = {{0, 0, 0},  {5, 1, 2},   {36, 2, 5},  {41, 3, 7},  {6, -1, 3},
                        {2, -1, 1}, {11, -1, 4}, {38, -1, 6}, {20, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.n);
    const Pomelo::BaseHandler* tile = board.baseHandlers()[static_cast<std::size_t>(c.n)];
    const platform::RectInt picture = tile->GetComponent<platform::SpriteRenderer>()->sprite.region;
    EXPECT_EQ(picture,
              c.corner < 0
                  ? plainTile
                  : board.pieces().cornerSprites[static_cast<std::size_t>(c.corner)].region);
    ASSERT_TRUE(tile->shadow);
    EXPECT_EQ(tile->shadow->enabled(), c.shadow >= 0);
    if (c.shadow >= 0) {
      const platform::Sprite& want =
          board.pieces().shadowSprites[static_cast<std::size_t>(c.shadow)];
      EXPECT_EQ(tile->shadow->sprite.region, want.region);
      EXPECT_EQ(tile->shadow->sprite.pivot, want.pivot);
    }
  }
}

TEST(Generation, CountsTheInitialBeadsIntoTheirColumns) {
  GameRig rig(Later({TestLevel(7, 6, 16)}));
  // 16 beads: all of rows 6 and 5, and columns 2..5 of row 4.
  const int expected[] = {2, 2, 3, 3, 3, 3};
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(rig.settings.GetInt("Coloumn" + std::to_string(c)), expected[c]);
}

TEST(Generation, LeavesNoStraightLineOfThreeOnAThousandBoards) {
  GameRig rig(Later({TestLevel(8, 6, 40)}));
  for (int board = 0; board < 1000; ++board) {
    for (auto* bead : rig.board().Beads()) {
      ASSERT_FALSE(rig.board().HasDetonableColorHandlers(bead))
          << "board " << board << ": " << bead->gameObject().name();
    }
    // Each load draws on from the same seeded source: a new board every time.
    rig.engine->LoadScene(1);
    rig.Frames(1);
  }
}

// A red chance of 100 makes every roll red, so a cell where red would make a
// line exhausts its rolls; the colours at 1 are never rolled but still count
// as colours the level can produce when the rolls run out.
struct FallbackCase {
  const char* name;
  int bluePercent, orangePercent;
  std::vector<std::string> rows;  // the bottom three rows; the four above stay empty
};

class LineFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(LineFallback, TakesTheFirstAllowedColourWithoutALineElseTheLastRoll) {
  const FallbackCase& c = GetParam();
  Pomelo::Level level = TestLevel(7, 6, 15);
  level.levelData.redPercent = 100;
  level.levelData.greenPercent = 0;  // would avoid each line here, but is never dealt
  level.levelData.bluePercent = c.bluePercent;
  level.levelData.orangePercent = c.orangePercent;
  GameRig rig(Later({level}));  // returns at all: generation ended
  ASSERT_EQ(rig.board().Beads().size(), 15u);
  std::vector<std::string> want(4, "......");
  want.insert(want.end(), c.rows.begin(), c.rows.end());
  EXPECT_EQ(rig.board().BoardRows(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Generation, LineFallback,
    ::testing::Values(
        // Blue wherever red makes a line; at row 6 column 4 blue makes one too
        // (two blues to its left), so orange, the next in order, is taken.
        FallbackCase{"BlueBeforeOrange", 1, 1, {"...RRB", "RRBRRB", "RRBBOR"}},
        // Only red and blue: at row 6 column 4 red makes a line upward and blue
        // one leftward, so the last roll, red, stays.
        FallbackCase{"LastRollWhenEveryColourMakesALine", 1, 0, {"...RRB", "RRBRRB", "RRBBRR"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Generation, BeadsSettleOnTheirCellsUnderPhysics) {
  GameRig rig(Later({TestLevel(7, 6, 18)}));
  const auto before = rig.board().BoardRows();
  rig.Frames(120);
  EXPECT_EQ(rig.board().BoardRows(), before);
  EXPECT_EQ(before[3], "......");
  EXPECT_EQ(before[4].find('.'), std::string::npos);
}

TEST(Generation, TheFirstLevelLaysOutItsTutorials) {
  GameRig rig(GameRig::Options{});  // the shipped set, fresh settings: level 1
  GameController& board = rig.board();
  const char* colors = "BBGOGGOBOOOB";  // cells 30 to 41
  ASSERT_EQ(board.Beads().size(), 12u);
  for (int i = 0; i < 12; ++i) {
    const auto* bead = board.Beads()[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::string(1, colors[i]),
              std::string(1, "RGBOPKYC"[Pomelo::ToInt(bead->colorType())]))
        << "cell " << 30 + i;
  }
  ASSERT_EQ(board.firstTutorialColorHandlers().size(), 4u);
  ASSERT_EQ(board.secondTutorialColorHandlers().size(), 3u);
  for (auto* bead : board.firstTutorialColorHandlers()) {
    EXPECT_TRUE(bead->tutorialObject->activeSelf());
    EXPECT_FALSE(bead->sprite->enabled());
    EXPECT_TRUE(bead->IsRunning(bead->scaleAnimation));
  }
  for (auto* bead : board.secondTutorialColorHandlers()) {
    EXPECT_TRUE(bead->tutorialObject->activeSelf());
    EXPECT_FALSE(bead->scaleAnimation);
  }
  ASSERT_TRUE(board.pieces().handIcon->activeSelf());
  const Vector3 expected =
      board.baseHandlers()[15]->transform().position() + Vector3{-0.5f, -0.1f, 0};
  EXPECT_EQ(board.pieces().handIcon->transform().position(), expected);
}

TEST(Generation, TheHandPulsesBetweenItsScalesRestsAtFullSizeAndStopsHidden) {
  GameRig rig(GameRig::Options{});
  GameController& board = rig.board();
  platform::Transform& hand = board.pieces().handIcon->transform();
  // Speed 1: 0.346 scale units down and up again take 21 frames each, then
  // the 0.2 s rest holds the hand at full size for 12 frames.
  std::vector<float> scales;
  for (int i = 0; i < 90; ++i) {
    rig.Frames(1);
    scales.push_back(hand.localScale().x);
    ASSERT_GE(hand.localScale().x, 0.8f - 1e-6f);
    ASSERT_LE(hand.localScale().x, 1.0f + 1e-6f);
  }
  EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.8f, 1e-6);
  int longestRest = 0;
  for (int i = 0, run = 0; i < static_cast<int>(scales.size()); ++i) {
    run = scales[static_cast<std::size_t>(i)] == 1.0f ? run + 1 : 0;
    longestRest = std::max(longestRest, run);
  }
  EXPECT_GE(longestRest, 11);
  EXPECT_LE(longestRest, 13);

  // A second start leaves the running pulse where it is.
  const Vector3 at = board.pieces().handIcon->transform().position();
  board.StartScaleHandIcon({3, 3, 0});
  EXPECT_EQ(board.pieces().handIcon->transform().position(), at);

  board.StopScaleHandIcon();
  EXPECT_FALSE(board.pieces().handIcon->activeSelf());
  EXPECT_FALSE(board.IsHandPulsing());
}

}  // namespace
