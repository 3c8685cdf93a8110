// Where the window opens: the default size for a display, and a stored place kept or refused.
#include "platform/backend/sdl/window_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using platform::ChooseWindowPlace;
using platform::DefaultWindowPlace;
using platform::RectInt;
using platform::WindowShape;

TEST(WindowPlace, OpensAtTheLargest9By16SizeIn90PercentOfTheUsableAreaCentred) {
  struct Case {
    RectInt usable;
    int width, height;
  } const cases[] = {
      {{0, 0, 1920, 1080}, 540, 960},      // a full-HD desktop
      {{0, 27, 1920, 1053}, 531, 944},     // ... under a panel
      {{0, 0, 1080, 1920}, 972, 1728},     // a portrait one: the width decides
      {{0, 0, 1366, 768}, 387, 688},       // a small laptop
      {{0, 0, 3840, 2160}, 1089, 1936},    // 4K
      {{1920, 0, 2560, 1440}, 729, 1296},  // a second display to the right
      {{0, 0, 30, 30}, 9, 16},             // absurdly small: one unit, never nothing
  };
  const WindowShape shape;
  for (const Case& c : cases) {
    const RectInt got = DefaultWindowPlace(c.usable, shape);
    SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
    EXPECT_EQ(got.width, c.width);
    EXPECT_EQ(got.height, c.height);
    EXPECT_EQ(got.width * 16, got.height * 9);  // exactly the shape
    // Centred in the usable area, to the pixel.
    EXPECT_LE(std::abs((got.x - c.usable.x) * 2 + got.width - c.usable.width), 1);
    EXPECT_LE(std::abs((got.y - c.usable.y) * 2 + got.height - c.usable.height), 1);
  }
}

TEST(WindowPlace, AStoredPlaceIsKeptOnlyWhenItIsASaneSizeWhollyOnADisplay) {
  const std::vector<RectInt> displays{{0, 0, 1920, 1080}, {1920, -200, 1080, 1920}};
  const std::vector<RectInt> usable{{0, 27, 1920, 1053}, {1920, -200, 1080, 1920}};
  const WindowShape shape;
  const RectInt fallback = DefaultWindowPlace(usable[0], shape);
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    RectInt stored;
    bool kept;
  } const cases[] = {
      {"on the first display", {100, 50, 600, 900}, true},
      {"on the second, above the first's top", {2000, -150, 700, 1200}, true},
      {"filling a display exactly", {0, 0, 1920, 1080}, true},
      {"off every display", {5000, 5000, 540, 960}, false},
      {"half off the left edge", {-300, 50, 540, 960}, false},
      {"across the two displays", {1700, 50, 540, 960}, false},
      {"larger than any display", {0, 0, 2000, 2000}, false},
      {"too small to use", {100, 100, 60, 900}, false},
      {"no size", {100, 100, 0, 0}, false},
      {"a negative size", {100, 100, -540, -960}, false},
      {"at the end of an int", {kMax - 10, kMax - 10, 540, 960}, false},
  };
  for (const Case& c : cases) {
    const RectInt got = ChooseWindowPlace(c.stored, displays, usable, shape);
    EXPECT_EQ(got, c.kept ? c.stored : fallback) << c.what;
  }
  EXPECT_EQ(ChooseWindowPlace(std::nullopt, displays, usable, shape), fallback);
  // With no display known the stored place is all there is.
  EXPECT_EQ(ChooseWindowPlace(RectInt{5000, 5000, 540, 960}, {}, {}, shape),
            (RectInt{5000, 5000, 540, 960}));
}

}  // namespace
