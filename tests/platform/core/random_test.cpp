/*
 * Checks the generator's repeatability and its spread, using fixed seeds so that the statistical
 * bounds give the same verdict on every run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(Random, SameSeedSameDraws) {
  platform::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 100);
    EXPECT_EQ(x, b.Range(0, 100));
    differs |= x != c.Range(0, 100);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, PercentRollCoversZeroToNinetyNineEvenly) {
  platform::Random r(7);
  std::array<int, 100> counts{};
  for (int i = 0; i < 100000; ++i) {
    const int x = r.Range(0, 100);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 100);
    ++counts[static_cast<std::size_t>(x)];
  }
  // 100000 draws over 100 values average 1000 each with a standard deviation near 31, so 160
  // allows about five.
  for (int n : counts) EXPECT_NEAR(n, 1000, 160);
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Random, PointsOnTheUnitSphereHaveLengthOneAndNoFavouredSide) {
  platform::Random r(9);
  platform::Vector3 sum{};
  for (int i = 0; i < 20000; ++i) {
    const platform::Vector3 p = r.OnUnitSphere();
    ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
    sum += p;
  }
  // Evenly spread directions nearly cancel: their mean is about 1/sqrt(20000) = 0.007 long.
  EXPECT_LT((sum / 20000.0f).Magnitude(), 0.03f);
}

}  // namespace
