// Resampling an atlas region to the size it is drawn at.
#include "platform/render/image_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/image.h"

namespace {

using platform::GetPixel;
using platform::Image;
using platform::MakeImage;
using platform::Rgba8;
using platform::SetPixel;

void Fill(Image& image, platform::RectInt r, Rgba8 c) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) SetPixel(image, x, y, c);
}

// A 16 x 16 blue block at (8, 8) of a 32 x 32 atlas whose other texels are
// opaque red, as a packed neighbour would be.
Image Atlas() {
  Image atlas = MakeImage(32, 32);
  Fill(atlas, {0, 0, 32, 32}, {255, 0, 0, 255});
  Fill(atlas, {8, 8, 16, 16}, {0, 0, 255, 255});
  return atlas;
}

TEST(ScaleRegion, NeverTakesColourFromOutsideTheRegionAtAnySize) {
  const Image atlas = Atlas();
  for (auto [w, h] : {std::pair{5, 5}, {16, 16}, {37, 11}, {61, 90}}) {
    const Image scaled = platform::ScaleRegion(atlas, {8, 8, 16, 16}, w, h);
    ASSERT_EQ(scaled.width, w);
    ASSERT_EQ(scaled.height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(GetPixel(scaled, x, y), (Rgba8{0, 0, 255, 255})) << w << "x" << h;
  }
}

TEST(ScaleRegion, ShrinkingAveragesEveryTexelInsteadOfPickingSome) {
  Image checks = MakeImage(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      SetPixel(checks, x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
  const Image half = platform::ScaleRegion(checks, {0, 0, 16, 16}, 4, 4);
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) {
      const Rgba8 p = GetPixel(half, x, y);
      EXPECT_NEAR(p.r, 128, 12) << x << "," << y;
      EXPECT_EQ(p.a, 255);
    }
  }
}

TEST(ScaleRegion, ClearTexelsAddNoColourToTheEdgeOfAShape) {
  // The left half is clear but holds red (as an editor may leave it); the right half is opaque
  // blue.
  Image image = MakeImage(8, 8);
  Fill(image, {0, 0, 4, 8}, {255, 0, 0, 0});
  Fill(image, {4, 0, 4, 8}, {0, 0, 255, 255});
  const Image scaled = platform::ScaleRegion(image, {0, 0, 8, 8}, 3, 3);
  const Rgba8 edge = GetPixel(scaled, 1, 1);
  EXPECT_GT(edge.a, 40);
  EXPECT_LT(edge.a, 215);
  EXPECT_EQ(edge.r, 0);
  EXPECT_EQ(edge.b, 255);
}

}  // namespace
