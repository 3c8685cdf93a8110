// A filled image, as a goal or progress bar uses one: the picture is cut,
// never squeezed.
#include "platform/ui/ui_image.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/named_case.h"

namespace {

using platform::FillMethod;
using platform::FillOrigin;
using platform::ImageType;
using platform::Rect;
using platform::RectInt;

// The type, method, origin and amount go into the cut; the screen rectangle in pixels and the
// region in texels are what should come out. The cases fill these fields by position, so a change
// of field order has to be carried into each of them.
struct FillCase {
  const char* name;
  ImageType type;
  FillMethod method;
  FillOrigin origin;
  float amount;
  Rect screen;
  RectInt region;
};
using testing_support::PrintTo;

class ImageFill : public ::testing::TestWithParam<FillCase> {};

// A 200 x 100 px screen rectangle at (10, 20) showing a 64 x 32 texel region at (100, 50).
TEST_P(ImageFill, KeepsTheRightPartOfBothThePictureAndTheRectangle) {
  const FillCase c = GetParam();
  // Both rectangles lose the same share, so the picture keeps its 3.125 px per texel (200 / 64 and
  // 100 / 32) at any fill. Cutting only one of them would squeeze it.
  const platform::ImageCut cut = platform::CutImage({10, 20, 200, 100}, {100, 50, 64, 32}, c.type,
                                                    c.method, c.origin, c.amount);
  // Regions are whole texels and compare exactly; the pixel rectangle comes out of float
  // arithmetic and gets a small tolerance.
  EXPECT_EQ(cut.region, c.region);
  EXPECT_NEAR(cut.screen.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(cut.screen.y, c.screen.y, 1e-3f);
  EXPECT_NEAR(cut.screen.width, c.screen.width, 1e-3f);
  EXPECT_NEAR(cut.screen.height, c.screen.height, 1e-3f);
}

// y grows downward in both rectangles, and a cut from the far side moves the origin as well as the
// size. A quarter from the right is 50 px starting at 10 + 200 - 50 = 160, and 16 texels starting
// at 100 + 64 - 16 = 148. A quarter from the bottom starts at 20 + 100 - 25 = 95 on screen and 50
// + 32 - 8 = 74 in the texture. An amount of -1 counts as 0 and leaves an empty strip at the
// bottom edges, 120 and 82.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(FillCase{"SimpleIgnoresTheAmount",
                               ImageType::Simple,
                               FillMethod::Horizontal,
                               FillOrigin::Start,
                               0.3f,
                               {10, 20, 200, 100},
                               {100, 50, 64, 32}},
                      FillCase{"HalfFromTheLeft",
                               ImageType::Filled,
                               FillMethod::Horizontal,
                               FillOrigin::Start,
                               0.5f,
                               {10, 20, 100, 100},
                               {100, 50, 32, 32}},
                      FillCase{"QuarterFromTheRight",
                               ImageType::Filled,
                               FillMethod::Horizontal,
                               FillOrigin::End,
                               0.25f,
                               {160, 20, 50, 100},
                               {148, 50, 16, 32}},
                      // Filling from the bottom keeps the lower rows on screen and in the texture.
                      FillCase{"QuarterFromTheBottom",
                               ImageType::Filled,
                               FillMethod::Vertical,
                               FillOrigin::Start,
                               0.25f,
                               {10, 95, 200, 25},
                               {100, 74, 64, 8}},
                      FillCase{"HalfFromTheTop",
                               ImageType::Filled,
                               FillMethod::Vertical,
                               FillOrigin::End,
                               0.5f,
                               {10, 20, 200, 50},
                               {100, 50, 64, 16}},
                      // Out of range amounts clamp.
                      FillCase{"OverFullClamps",
                               ImageType::Filled,
                               FillMethod::Horizontal,
                               FillOrigin::Start,
                               1.5f,
                               {10, 20, 200, 100},
                               {100, 50, 64, 32}},
                      FillCase{"BelowEmptyClamps",
                               ImageType::Filled,
                               FillMethod::Vertical,
                               FillOrigin::Start,
                               -1.0f,
                               {10, 120, 200, 0},
                               {100, 82, 64, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// A rounded panel sprite of 48 x 48 texels with 16-texel corners, over a
// 300 x 100 px rectangle at (10, 20): the corners stay square, the rest stretches.
TEST(ImageSlice, KeepsTheCornersSquareAndStretchesTheMiddle) {
  // The last two arguments are the border in texels (16) and on screen (32 px). The parts come row
  // by row from the top left, so 0, 4 and 8 run down the diagonal.
  const auto parts = platform::SliceImage({10, 20, 300, 100}, {0, 0, 48, 48}, 16, 32);
  const Rect topLeft = parts[0].screen, middle = parts[4].screen, bottomRight = parts[8].screen;
  EXPECT_EQ(parts[0].region, (RectInt{0, 0, 16, 16}));
  EXPECT_EQ(parts[4].region, (RectInt{16, 16, 16, 16}));
  EXPECT_EQ(parts[8].region, (RectInt{32, 32, 16, 16}));
  EXPECT_FLOAT_EQ(topLeft.width, 32);
  EXPECT_FLOAT_EQ(topLeft.height, 32);
  // The middle starts one border in, 10 + 32 = 42, and takes what two borders leave: 300 - 64 =
  // 236 wide and 100 - 64 = 36 tall.
  EXPECT_FLOAT_EQ(middle.x, 42);
  EXPECT_FLOAT_EQ(middle.width, 236);
  EXPECT_FLOAT_EQ(middle.height, 36);
  // The last part must end exactly at the rectangle's own edges, 10 + 300 and 20 + 100.
  EXPECT_FLOAT_EQ(bottomRight.xMax(), 310);
  EXPECT_FLOAT_EQ(bottomRight.yMax(), 120);
}

TEST(ImageSlice, ARectangleThinnerThanTwoBordersShrinksThemAlike) {
  // 40 px tall: each border gets half of it, as wide as it is tall.
  const auto parts = platform::SliceImage({0, 0, 300, 40}, {0, 0, 48, 48}, 16, 32);
  EXPECT_FLOAT_EQ(parts[0].screen.width, 20);
  EXPECT_FLOAT_EQ(parts[0].screen.height, 20);
  // The flat middle row still has its three parts, so the indices of the bottom row don't shift.
  for (int i : {3, 4, 5}) EXPECT_FLOAT_EQ(parts[i].screen.height, 0) << "no middle row, part " << i;
  EXPECT_FLOAT_EQ(parts[6].screen.y, 20);
}

}  // namespace
