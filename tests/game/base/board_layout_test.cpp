#include "game/base/board_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/named_case.h"

namespace Pomelo {
namespace {

using platform::Vector3;
using testing_support::PrintTo;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_EQ(actual.z, 0.0f) << what;
}

// ---- Sizes and positions ----------------------------------------------------------------

struct GridCase {
  const char* name;
  int row, coloumn;
  int gridWidth, gridHeight;      // before the fit's margin
  int paddedWidth, paddedHeight;  // after it
  Vector3 topLeft, bottomRight;   // cells (0, 0) and (row - 1, coloumn - 1)
  float lowTileY, arrowY;
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, SizesTheGridAndCentresItsCellsWithTheEdgeRowsOnePitchBeyond) {
  const GridCase& g = GetParam();
  const BoardLayout layout = LayOutBoard(g.row, g.coloumn, {1080, 1920});
  EXPECT_EQ(layout.gridWidth, g.gridWidth);
  EXPECT_EQ(layout.gridHeight, g.gridHeight);
  EXPECT_EQ(layout.paddedGridWidth(), g.paddedWidth);
  EXPECT_EQ(layout.paddedGridHeight(), g.paddedHeight);
  EXPECT_FLOAT_EQ(layout.pitch, 1.6f);
  ExpectNear(layout.CellPosition(0, 0), g.topLeft, "top-left cell");
  ExpectNear(layout.CellPosition(g.row - 1, g.coloumn - 1), g.bottomRight, "bottom-right cell");

  // Every cell a pitch from its neighbours, the board centred on its container; the low tiles
  // and arrows stand in the columns' lines, a row beyond the board.
  for (int r = 0; r < g.row; ++r) {
    for (int c = 0; c < g.coloumn; ++c) {
      const Vector3 expected{1.6f * (c - (g.coloumn - 1) / 2.0f), -1.6f * (r - (g.row - 1) / 2.0f),
                             0};
      ExpectNear(layout.CellPosition(r, c), expected,
                 "cell " + std::to_string(r) + "," + std::to_string(c));
    }
  }
  for (int c = 0; c < g.coloumn; ++c) {
    const float x = layout.CellPosition(0, c).x;
    ExpectNear(layout.LowTilePosition(c), {x, g.lowTileY, 0}, "low tile " + std::to_string(c));
    ExpectNear(layout.ArrowPosition(c), {x, g.arrowY, 0}, "arrow " + std::to_string(c));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, GridLayout,
    ::testing::Values(
        GridCase{"SevenBySix",
                 7,
                 6,
                 1040,
                 1200,
                 1090,
                 1250,
                 {-4.0f, 4.8f, 0},
                 {4.0f, -4.8f, 0},
                 -6.4f,
                 6.6f},
        GridCase{"EightBySix",
                 8,
                 6,
                 1040,
                 1360,
                 1090,
                 1410,
                 {-4.0f, 5.6f, 0},
                 {4.0f, -5.6f, 0},
                 -7.2f,
                 7.4f},
        GridCase{"FiveByFive",
                 5,
                 5,
                 880,
                 880,
                 930,
                 930,
                 {-3.2f, 3.2f, 0},
                 {3.2f, -3.2f, 0},
                 -4.8f,
                 5.0f},
        GridCase{"SingleCell", 1, 1, 240, 240, 290, 290, {0, 0, 0}, {0, 0, 0}, -1.6f, 1.8f}),
    [](const auto& test) { return std::string(test.param.name); });

// Beads settle under physics from these positions, so a layout that only comes near them
// can change where a played board comes to rest: they stay these very floats.
TEST(GridLayout, SevenBySixPositionsAreExactFloats) {
  const BoardLayout layout = LayOutBoard(7, 6, {1080, 1920});
  EXPECT_EQ(layout.CellPosition(0, 0).x, 0.01f * -400.0f);
  EXPECT_EQ(layout.CellPosition(0, 0).y, -0.01f * -480.0f);
  EXPECT_EQ(layout.LowTilePosition(0).y, -640.0f * 0.01f);
  EXPECT_EQ(layout.ArrowPosition(0).y, -640.0f * -0.01f + 0.2f);
}

// ---- Fit to the screen ------------------------------------------------------------------

struct FitCase {
  const char* name;
  int row, coloumn, width, height;
  int widthPixels;
  float widthFit, heightFit, cap, scale;
  float viewHeight = 1;  // how much more of the world's height the camera shows
  float viewZoom = 1;    // how much more of the world the camera shows
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, TakesTheSmallerFitUnderTheCap) {
  const FitCase& f = GetParam();
  const BoardLayout layout = LayOutBoard(f.row, f.coloumn, {f.width, f.height});
  EXPECT_EQ(layout.fit.widthPixels, f.widthPixels);
  EXPECT_NEAR(layout.fit.widthFit, f.widthFit, 1e-4f);
  EXPECT_NEAR(layout.fit.heightFit, f.heightFit, 1e-4f);
  EXPECT_FLOAT_EQ(layout.fit.cap, f.cap);
  EXPECT_NEAR(layout.fit.scale, f.scale, 1e-4f);
  EXPECT_NEAR(layout.fit.viewHeight, f.viewHeight, 1e-4f);
  EXPECT_NEAR(layout.fit.viewZoom, f.viewZoom, 1e-4f);
  EXPECT_GE(layout.fit.scale, kMinContainerScale);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFit,
    ::testing::Values(
        FitCase{"Phone", 7, 6, 1080, 1920, 576, 0.5284f, 0.64f, 0.53f, 0.5284f},
        // Taller than a phone: laid out as a phone as wide, the camera showing more above, so
        // the board keeps its size and its height over the bottom of the screen.
        FitCase{"TallPhone", 7, 6, 1080, 2340, 576, 0.5284f, 0.64f, 0.53f, 0.5284f,
                (9.0f / 16.0f) / (1080.0f / 2340.0f)},
        FitCase{"NarrowPhone", 7, 6, 1200, 2500, 576, 0.5284f, 0.64f, 0.53f, 0.5284f,
                (9.0f / 16.0f) / 0.48f},
        FitCase{"TallPhoneEightRowsCapped", 8, 6, 1080, 2340, 576, 0.5284f, 0.5674f, 0.46f, 0.46f,
                (9.0f / 16.0f) / (1080.0f / 2340.0f)},
        FitCase{"TallPhoneWiderThanTall", 6, 7, 1080, 2340, 576, 0.4608f, 0.7339f, 0.58f, 0.4608f,
                (9.0f / 16.0f) / (1080.0f / 2340.0f)},
        FitCase{"TabletHitsTheCap", 7, 6, 1536, 2048, 768, 0.7046f, 0.64f, 0.53f, 0.53f},
        FitCase{"EightRowsCapped", 8, 6, 1080, 1920, 576, 0.5284f, 0.5674f, 0.46f, 0.46f},
        // 1153 / 2048 x 1024 is 576.5 exactly: the tie goes to the even 576, not up to 577.
        FitCase{"HalfPixelRoundsToEven", 7, 6, 1153, 2048, 576, 0.5284f, 0.64f, 0.53f, 0.5284f},
        // Too wide for the smallest scale the beads are made for: the floor
        // holds, and the camera shows that much more of the world.
        FitCase{"TooWideKeepsTheFloor", 5, 9, 1080, 1920, 576, 0.3669f, 0.8602f, 0.68f, 0.40f, 1,
                0.40f / 0.3669f},
        FitCase{"TooWideOnATallPhoneKeepsTheFloor", 5, 9, 600, 1600, 576, 0.3669f, 0.8602f, 0.68f,
                0.40f, (9.0f / 16.0f) / 0.375f, 0.40f / 0.3669f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ScreenFit, CapsByRowsAndByTheDifferenceOfRowsAndColumns) {
  struct Case {
    int row, k;
    float cap;
  };
  const Case cases[] = {
      {3, 0, 0.68f}, {5, 0, 0.68f}, {5, 1, 0.63f}, {5, 2, 0.58f}, {5, 3, 0.68f},
      {5, 9, 0.68f}, {6, 0, 0.58f}, {6, 4, 0.58f}, {7, 0, 0.53f}, {7, 1, 0.53f},
      {7, 2, 0.46f}, {7, 5, 0.46f}, {8, 0, 0.46f}, {8, 2, 0.46f}, {12, 0, 0.46f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ScaleCap(c.row, c.k), c.cap) << "row " << c.row << ", k " << c.k;
  }
}

// ---- Tile pictures ----------------------------------------------------------------------

struct LookCase {
  const char* name;
  int r, c, row, coloumn;
  std::optional<int> corner, shadow;
};

class TileLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(TileLooks, CornersFirstThenTheEdgesEveryRimCellWithItsShadowPiece) {
  const LookCase& l = GetParam();
  const TileLook look = TileLookAt(l.r, l.c, l.row, l.coloumn);
  EXPECT_EQ(look.corner, l.corner);
  EXPECT_EQ(look.shadow, l.shadow);
}

constexpr std::nullopt_t kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cells, TileLooks,
    ::testing::Values(
        LookCase{"TopLeft", 0, 0, 7, 6, 0, 0}, LookCase{"TopRight", 0, 5, 7, 6, 1, 2},
        LookCase{"BottomLeft", 6, 0, 7, 6, 2, 5}, LookCase{"BottomRight", 6, 5, 7, 6, 3, 7},
        LookCase{"LeftEdge", 3, 0, 7, 6, kNone, 3}, LookCase{"TopEdge", 0, 2, 7, 6, kNone, 1},
        LookCase{"RightEdge", 3, 5, 7, 6, kNone, 4}, LookCase{"BottomEdge", 6, 2, 7, 6, kNone, 6},
        LookCase{"InsideHasNoShadow", 3, 3, 7, 6, kNone, kNone},
        // On one column or one row the earlier corner wins.
        LookCase{"SingleCellIsTopLeft", 0, 0, 1, 1, 0, 0},
        LookCase{"OneColumnBottomIsBottomLeft", 3, 0, 4, 1, 2, 5},
        LookCase{"OneColumnMiddleIsLeftEdge", 1, 0, 4, 1, kNone, 3},
        LookCase{"OneRowEndIsTopRight", 0, 3, 1, 4, 1, 2},
        LookCase{"OneRowMiddleIsTopEdge", 0, 1, 1, 4, kNone, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// A phone turned on its side: the camera shows the board as large as the height under the
// goals allows, arrows to low tiles, and the board still fits across.
TEST(LandscapeFrame, FillsTheHeightUnderTheGoalsAndOnlyOnAScreenWiderThanTall) {
  struct Case {
    const char* name;
    int row, coloumn, width, height;
    bool framed;
  };
  const Case cases[] = {
      {"PortraitPhone", 7, 6, 1170, 2532, false},
      {"Square", 7, 6, 1000, 1000, false},
      {"LandscapePhone", 7, 6, 2532, 1170, true},
      {"LandscapeEightRows", 8, 6, 2532, 1170, true},
      {"LandscapeWideBoard", 5, 9, 2532, 1170, true},
      {"LandscapeTablet", 7, 6, 2048, 1536, true},
  };
  constexpr float kRootY = -0.4f;
  const CameraFrame phone{0, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoardLayout layout = LayOutBoard(c.row, c.coloumn, {c.width, c.height});
    const auto frame = FrameLandscapeBoard(layout, kRootY, {c.width, c.height}, phone);
    ASSERT_EQ(frame.has_value(), c.framed);
    if (!frame) continue;
    const float s = layout.fit.scale;
    const float arrows = kRootY + s * layout.ArrowPosition(0).y;
    const float lowTiles = kRootY + s * layout.LowTilePosition(0).y;
    const float top = frame->centreY + frame->orthographicSize;
    const float bottom = frame->centreY - frame->orthographicSize;
    EXPECT_LT(frame->orthographicSize, phone.orthographicSize);  // larger than before
    EXPECT_LT(arrows, top - kLandscapeGoalsShare * 2 * frame->orthographicSize);
    EXPECT_GT(lowTiles, bottom);
    // Little room is left over: the board takes most of the height under the goals.
    EXPECT_GT(arrows - lowTiles, 0.75f * (1 - kLandscapeGoalsShare) * 2 * frame->orthographicSize);
    const float across = 2 * frame->orthographicSize * static_cast<float>(c.width) / c.height;
    EXPECT_LT(s * static_cast<float>(layout.paddedGridWidth()) * kUnitsPerPixel, across);
  }
}

}  // namespace
}  // namespace Pomelo
