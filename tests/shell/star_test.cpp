// The win panel's star: lit once, with its pop, and back to unlit on Reset.
#include "shell/star.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/ui_image.h"
#include "shell/clock_text.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

TEST(Star, LightsOnceWithAPopThatSettlesAtItsOwnSize) {
  // Both are filled in while the rig builds its scene; the objects belong to the scene, and the
  // test only looks at them.
  Star* star = nullptr;
  platform::UIImage* image = nullptr;
  testing_support::EngineRig rig([&](platform::Scene& s) {
    platform::GameObject* o = s.CreateObject("star");
    image = &o->AddComponent<platform::UIImage>();
    star = &o->AddComponent<Star>();
  });
  // Two separate textures, so that comparing pointers tells which sprite the image shows.
  auto unlit = std::make_shared<platform::Texture>(platform::MakeImage(2, 2), "blue");
  auto lit = std::make_shared<platform::Texture>(platform::MakeImage(2, 2), "yellow");
  star->blueSprite = platform::MakeSprite(unlit);
  star->yellowSprite = platform::MakeSprite(lit);
  // The sprites are assigned after the components were built, so Reset is what puts the unlit one
  // on the image.
  star->Reset();
  EXPECT_EQ(image->sprite.texture, unlit);

  star->StarAnim();
  // Set within the StarAnim call, before a frame has run: it marks that the pop was asked for, not
  // that it has finished.
  EXPECT_TRUE(star->animDone);
  EXPECT_EQ(image->sprite.texture, lit);
  float largest = 1;
  int frames = 0;
  // The comparison is exact, so a pop that settled merely near 1 would run into the 120-frame cap.
  // The scale must also have left 1 by the time StarAnim returns, or the loop would never start.
  while (star->transform().localScale() != platform::Vector3::One() && frames < 120) {
    rig.Frames(1);
    ++frames;
    largest = std::max(largest, star->transform().localScale().x);
  }
  // The scale is sampled once a frame and can miss the very peak, hence the tolerance.
  EXPECT_NEAR(largest, 1.3f, 0.02f);
  EXPECT_LT(frames, 120) << "the pop ends exactly at scale 1";

  // A second request while lit does nothing: no second pop.
  star->StarAnim();
  rig.Frames(3);
  EXPECT_EQ(star->transform().localScale(), platform::Vector3::One());
  star->Reset();
  EXPECT_FALSE(star->animDone);
  EXPECT_EQ(image->sprite.texture, unlit);
}

struct ClockCase {
  const char* name;
  int seconds;
  const char* text;
};
using testing_support::PrintTo;

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ShowsMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(ClockText(GetParam().seconds), GetParam().text);
}

// Minutes do not roll over into hours: 4530 is 75 * 60 + 30, shown as 75:30. Times below zero show
// as 0:00.
INSTANTIATE_TEST_SUITE_P(Seconds, Clock,
                         ::testing::Values(ClockCase{"Start", 0, "0:00"},
                                           ClockCase{"UnderTen", 7, "0:07"},
                                           ClockCase{"AMinute", 60, "1:00"},
                                           ClockCase{"PastAnHour", 4530, "75:30"},
                                           ClockCase{"BelowZero", -3, "0:00"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
