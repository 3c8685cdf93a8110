// The changed places of a frame turned into pieces to redraw: every changed pixel in one, no pixel
// in two, and few pixels that did not change.
#include "platform/render/rect_cover.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using platform::RectInt;

struct Case {
  std::string name;
  std::vector<RectInt> rects;
  std::size_t mostPieces;
};

// Beads of a board whose rounded places are 121 or 122 pixels tall, and each one's place a frame
// later, a few pixels up: the places of a rising row.
std::vector<RectInt> RisingRow() {
  std::vector<RectInt> places;
  for (int column = 0; column < 6; ++column) {
    for (int row = 0; row < 7; ++row) {
      const int y = 100 + row * 243 / 2;
      const int h = (row % 2) ? 121 : 122;
      places.push_back({100 + column * 122, y, 122, h});
      places.push_back({100 + column * 122, y - 5, 122, h});
    }
  }
  return places;
}

TEST(DisjointCover, CoversEveryPlaceOnceAndLittleElse) {
  const std::vector<Case> cases = {
      {"nothing", {}, 0},
      {"one", {{10, 20, 30, 40}}, 1},
      {"empty ones are left out", {{10, 20, 0, 40}, {5, 5, 3, -2}}, 0},
      {"the same twice", {{10, 20, 30, 40}, {10, 20, 30, 40}}, 1},
      {"two apart stay apart", {{0, 0, 10, 10}, {500, 900, 10, 10}}, 2},
      // A bead above a long, thin trail: one box around both would be mostly neither.
      {"an L is not its box", {{0, 0, 20, 200}, {0, 180, 300, 20}}, 2},
      {"a cross", {{100, 0, 20, 300}, {0, 140, 300, 20}}, 3},
      {"overlapping steps", {{0, 0, 50, 50}, {25, 25, 50, 50}, {50, 50, 50, 50}}, 5},
      {"a rising row", RisingRow(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RectInt> pieces = platform::DisjointCover(c.rects);
    EXPECT_LE(pieces.size(), c.mostPieces);
    constexpr int kSide = 1200;
    std::vector<int> changed(kSide * kSide, 0), drawn(kSide * kSide, 0);
    const auto paint = [](std::vector<int>& mask, const RectInt& r) {
      for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) ++mask[static_cast<std::size_t>(y) * kSide + x];
    };
    for (const RectInt& r : c.rects) paint(changed, r);
    for (const RectInt& r : pieces) paint(drawn, r);
    long long changedPixels = 0, drawnPixels = 0, missed = 0, twice = 0;
    for (std::size_t i = 0; i < changed.size(); ++i) {
      changedPixels += changed[i] > 0;
      drawnPixels += drawn[i] > 0;
      missed += changed[i] > 0 && drawn[i] == 0;
      twice += drawn[i] > 1;
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
    EXPECT_LE(drawnPixels * 8, changedPixels * 9);
  }
}

}  // namespace
