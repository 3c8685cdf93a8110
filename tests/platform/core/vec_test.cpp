/*
 * Checks the tolerant equality of vectors and the stepping of MoveTowards for scalars, Vector2 and
 * Vector3. The two are linked: loops that step towards a target end through that equality, so the
 * tolerance and the exact landing both matter.
 */
#include "platform/core/vec.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/named_case.h"

namespace {

using platform::MoveTowards;
using platform::Vector2;
using platform::Vector3;

TEST(VectorEquality, IsASquaredDistanceBelowOneTenBillionth) {
  EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3.000009f}));  // 8.1e-11 apart, squared
  EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 3.00002f}));   // 4e-10
  // The squares of both axes add up: 2 x 4.9e-11 = 9.8e-11, just under the limit, while 1.1e-5 on
  // one axis alone gives 1.21e-10.
  EXPECT_EQ((Vector2{0, 0}), (Vector2{0.000007f, 0.000007f}));
  EXPECT_NE((Vector2{0, 0}), (Vector2{0.000011f, 0}));
}

struct MoveCase {
  const char* name;
  Vector3 from, to;
  float step;
  Vector3 expected;
};
using testing_support::PrintTo;

class MoveTowardsVector : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsVector, StepsInAStraightLineAndLandsExactly) {
  const MoveCase& c = GetParam();
  const Vector3 got = MoveTowards(c.from, c.to, c.step);
  EXPECT_EQ(got, c.expected);
  if (c.expected.x == c.to.x && c.expected.y == c.to.y && c.expected.z == c.to.z) {
    // Landing must be bit-exact, not merely within tolerance: motions loop on it.
    EXPECT_TRUE(got.x == c.to.x && got.y == c.to.y && got.z == c.to.z);
  }
}

// AlongTheLine has 5 units to go, so a step of 1 covers a fifth of (3, 4). AlreadyThere has
// neither distance nor step, where dividing by the length would give 0/0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTowardsVector,
    ::testing::Values(MoveCase{"AlongTheLine", {0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
                      MoveCase{"ExactlyTheDistance", {0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
                      MoveCase{"Overshoot", {0, 0, 0}, {0.1f, 0.2f, 0.3f}, 9, {0.1f, 0.2f, 0.3f}},
                      MoveCase{"AlreadyThere", {1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
                      MoveCase{"ZCountsToo", {0, 0, 0}, {0, 0, -2}, 0.5f, {0, 0, -0.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MoveTowardsScalar, MovesByAtMostTheStepAndLandsExactly) {
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
  // Only 0.1 is left, less than the step, so the result must be the target itself and is compared
  // without tolerance.
  EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
  EXPECT_EQ(MoveTowards(0.1f, 0.0f, 0.25f), 0.0f);
}

TEST(MoveTowardsVector2, RepeatedStepsArriveInTheExpectedNumberOfFrames) {
  // A motion at 14 units a second over 1.6 units takes ceil(1.6 / (14/60)) = 7 frames.
  Vector2 p{0, 0};
  int frames = 0;
  while (!(p == Vector2{0, -1.6f})) {
    p = MoveTowards(p, Vector2{0, -1.6f}, 14.0f / 60.0f);
    ++frames;
  }
  // Six steps of 0.2333 cover 1.4; the seventh has 0.2 left and stops on the target.
  EXPECT_EQ(frames, 7);
}

}  // namespace
