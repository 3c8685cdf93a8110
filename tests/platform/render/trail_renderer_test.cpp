// A trail flying from a burst to a goal counter: it must stay attached to its
// object and shrink away behind it.
#include "platform/render/trail_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"

namespace {

using platform::Scene;
using platform::TrailRenderer;
using platform::TrailVertex;
using platform::Vector2;

platform::Vector2 Mid(const std::vector<TrailVertex>& s, std::size_t pair) {
  return (s[2 * pair].position + s[2 * pair + 1].position) * 0.5f;
}
float Width(const std::vector<TrailVertex>& s, std::size_t pair) {
  return (s[2 * pair].position - s[2 * pair + 1].position).Magnitude();
}

struct Flight {
  testing_support::EngineRig rig{[](Scene&) {}};
  TrailRenderer* trail = nullptr;

  Flight() {
    trail = &rig.scene().CreateObject("trail")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    trail->colorGradient = platform::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
  }
  // Moves one unit right per frame (60 units a second).
  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      trail->transform().SetPosition(trail->transform().position() + platform::Vector3{1, 0, 0});
      rig.Frames(1);
    }
  }
};

TEST(TrailRenderer, HeadsAtTheObjectAndTapersToItsOldestLivePoint) {
  Flight f;
  f.Fly(10);
  // The object moves after the frame's points were recorded; the head must still follow it.
  f.trail->transform().SetPosition({10.5f, 0, 0});
  const std::vector<TrailVertex> strip = f.trail->BuildStrip();
  ASSERT_GE(strip.size(), 4u);
  const std::size_t last = strip.size() / 2 - 1;
  EXPECT_EQ(Mid(strip, 0), (Vector2{10.5f, 0}));
  EXPECT_NEAR(Width(strip, 0), 0.4f, 1e-4f);
  EXPECT_NEAR(strip[0].color.a, 1.0f, 1e-4f);
  EXPECT_EQ(Mid(strip, last), (Vector2{1, 0}));
  EXPECT_NEAR(Width(strip, last), 0.0f, 1e-4f);
  EXPECT_NEAR(strip.back().color.a, 0.0f, 1e-4f);
  // Flying right, the ribbon is spread vertically.
  EXPECT_NEAR(strip[0].position.x, strip[1].position.x, 1e-4f);
}

TEST(TrailRenderer, DropsPointsOlderThanItsTimeAndShrinksAwayWhenNotEmitting) {
  Flight f;
  f.Fly(60);  // a second of flight at one unit a frame; the trail keeps the last half second
  std::vector<TrailVertex> strip = f.trail->BuildStrip();
  // The clock now reads frame 61, so the tail is the point of frame 31 (give or take the one at the
  // edge).
  EXPECT_NEAR(Mid(strip, strip.size() / 2 - 1).x, 31, 1.01f);

  f.trail->emitting = false;
  f.rig.Frames(20);
  EXPECT_FALSE(f.trail->BuildStrip().empty());
  f.rig.Frames(20);
  EXPECT_TRUE(f.trail->BuildStrip().empty());
}

TEST(TrailRenderer, StartsEmptyWhenShownAgainSoAPooledTrailDrawsNoStreak) {
  Flight f;
  f.Fly(5);
  f.trail->gameObject().SetActive(false);
  f.trail->transform().SetPosition({-100, 0, 0});
  f.trail->gameObject().SetActive(true);
  f.rig.Frames(1);
  for (const TrailVertex& v : f.trail->BuildStrip()) EXPECT_LT(v.position.x, -99);
}

}  // namespace
