/*
 * Checks a gradient whose colour keys and alpha keys sit at different times, comparing each
 * channel within 1e-5.
 */
#include "platform/core/color.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;
using platform::Gradient;

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5);
  EXPECT_NEAR(got.g, want.g, 1e-5);
  EXPECT_NEAR(got.b, want.b, 1e-5);
  EXPECT_NEAR(got.a, want.a, 1e-5);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsFlatOutsideThem) {
  // Keys given out of order on purpose.
  const Gradient g({{{0, 0, 1, 1}, 0.75f}, {{1, 0, 0, 1}, 0.25f}}, {{1, 0}, {0, 1}});
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});
  // Halfway from red at 0.25 to blue at 0.75, and halfway down the alpha ramp from 1 to 0.
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0});
  ExpectColor(g.Evaluate(7.0f), {0, 0, 1, 0});  // clamped
  ExpectColor(Gradient().Evaluate(0.3f), Color::White());
}

}  // namespace
