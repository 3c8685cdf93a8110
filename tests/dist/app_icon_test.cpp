#include "dist/app_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/sprite_atlas.h"
#include "platform/render/image.h"

namespace dist {
namespace {

using platform::GetPixel;
using platform::Image;
using platform::Rgba8;

const content::SpriteAtlasImage& Atlas() {
  static const content::SpriteAtlasImage atlas = content::DrawSpriteAtlas();
  return atlas;
}

// Where the icon's three beads show, as fractions of its side, and the channel that rules there.
enum class Channel { Red, Blue, Yellow };
struct Spot {
  float x, y;
  Channel channel;
};
constexpr Spot kSpots[] = {
    {0.25f, 0.70f, Channel::Red}, {0.75f, 0.70f, Channel::Blue}, {0.50f, 0.28f, Channel::Yellow}};

bool Shows(Rgba8 p, Channel c) {
  switch (c) {
    case Channel::Red:
      return p.r > 2 * p.g && p.r > 2 * p.b;
    case Channel::Blue:
      return p.b > p.r + 60 && p.b > p.g;
    case Channel::Yellow:
      return p.r > 2 * p.b && p.g > 2 * p.b;
  }
  return false;
}

class AppIconTest : public testing::TestWithParam<int> {};

TEST_P(AppIconTest, ThreeBeadsOfTheGameFillTheSquareOnAClearGround) {
  const int size = GetParam();
  const Image icon = PaintAppIcon(Atlas(), size);
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    EXPECT_EQ(GetPixel(icon, x, y).a, 0) << "corner " << x << "," << y;
  }
  for (const Spot& spot : kSpots) {
    const Rgba8 p =
        GetPixel(icon, static_cast<int>(spot.x * size), static_cast<int>(spot.y * size));
    EXPECT_EQ(p.a, 255) << spot.x << "," << spot.y;
    EXPECT_TRUE(Shows(p, spot.channel))
        << spot.x << "," << spot.y << " is " << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
  // Side to side the beads reach the edges, less a margin that the theme's icon grid expects.
  const int row = static_cast<int>(0.70f * size);
  int left = size, right = -1;
  for (int x = 0; x < size; ++x) {
    if (GetPixel(icon, x, row).a > 127) left = std::min(left, x), right = std::max(right, x);
  }
  EXPECT_GE(right - left + 1, size * 9 / 10);
  EXPECT_LE(right - left + 1, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconTest, testing::Values(16, 48, 128, 512),
                         [](const testing::TestParamInfo<int>& row) {
                           return "Size" + std::to_string(row.param);
                         });

// The sprites are 128 px: blown up to 512 their anti-aliased rim spreads over several pixels, a
// blurred outline, unless the edge is drawn at the icon's own size: one pixel, as at 16 px.
TEST(AppIconTest, TheLargestIconsEdgeIsAsSharpAsASmallOnes) {
  const Image icon = PaintAppIcon(Atlas(), 512);
  const int row = static_cast<int>(0.70f * 512);
  int soft = 0;
  for (int x = 0; x < 256; ++x) {
    const int a = GetPixel(icon, x, row).a;
    if (a == 255) break;
    if (a > 12 && a < 243) ++soft;
  }
  EXPECT_LE(soft, 1);
}

// Cut to a circle of 0.8 of its side, as a home screen may cut a maskable icon, the icon still
// shows all three beads whole: outside that circle there is only the ground, which is opaque.
TEST(AppIconTest, AMaskableIconKeepsItsBeadsInsideTheSafeCircle) {
  const int size = 192;
  const platform::Color ground{0.09f, 0.13f, 0.27f, 1.0f};
  const Image icon = PaintAppIconOnGround(Atlas(), size, ground, kMaskableFill);
  const Rgba8 corner = GetPixel(icon, 0, 0);
  EXPECT_EQ(corner.a, 255);
  EXPECT_NEAR(corner.b, 0.27f * 255, 1);
  int strays = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 0.5f * size;
      const float dy = static_cast<float>(y) + 0.5f - 0.5f * size;
      const Rgba8 p = GetPixel(icon, x, y);
      if (dx * dx + dy * dy > 0.16f * size * size &&
          (p.r != corner.r || p.g != corner.g || p.b != corner.b || p.a != 255)) {
        ++strays;
      }
    }
  }
  EXPECT_EQ(strays, 0);
  // The beads themselves, where the clear-ground icon has them, scaled into the fill.
  for (const Spot& spot : kSpots) {
    const float x = 0.5f + (spot.x - 0.5f) * kMaskableFill;
    const float y = 0.5f + (spot.y - 0.5f) * kMaskableFill;
    const Rgba8 p = GetPixel(icon, static_cast<int>(x * size), static_cast<int>(y * size));
    EXPECT_TRUE(Shows(p, spot.channel)) << x << "," << y;
  }
}

}  // namespace
}  // namespace dist
