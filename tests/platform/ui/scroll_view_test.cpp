// A tall list scrolled by a finger, the wheel and the keys, on a 1080 x 1920
// screen (reference pixels are screen pixels there).
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Key;
using platform::RectTransform;
using platform::Vector2;

constexpr Vector2 kMiddle{540, 960};
constexpr float kEnd = 5000 - 1920;  // the content's height less the screen's

// A screen-filling viewport over content 5000 tall, with a button at the
// middle of the screen while the list is at its top.
struct List {
  testing_support::EngineRig rig{[](platform::Scene&) {}};
  platform::ScrollView* view = nullptr;
  int clicks = 0;

  List() {
    platform::Scene& s = rig.scene();
    platform::GameObject* canvas = s.CreateObject("canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::GameObject* viewport = s.CreateObject("viewport", canvas);
    viewport->AddComponent<RectTransform>().Stretch();
    platform::GameObject* content = s.CreateObject("content", viewport);
    auto& rect = content->AddComponent<RectTransform>();
    rect.AnchorAt({0.5f, 1.0f}, {1080, 5000});
    rect.pivot = {0.5f, 1.0f};
    platform::GameObject* button = s.CreateObject("button", content);
    button->AddComponent<RectTransform>().AnchorAt({0.5f, 1.0f}, {400, 200}, {0, -960});
    button->AddComponent<platform::Button>().onClick = [this] { ++clicks; };
    view = &viewport->AddComponent<platform::ScrollView>();
    view->content = &rect;
    rig.Frames(1);
  }
  long long Next() const { return rig.frame() + 1; }
  // A finger down at the middle, moving `step` pixels up the screen each frame
  // for `moves` frames, then lifting where it is.
  void Swipe(float step, int moves) {
    const long long f = Next();
    rig.backend.SchedulePress(f, 0, kMiddle);
    for (int i = 1; i <= moves; ++i)
      rig.backend.ScheduleMove(f + i, 0, kMiddle - Vector2{0, step * i});
    rig.backend.ScheduleRelease(f + moves + 1, 0, kMiddle - Vector2{0, step * moves});
    rig.Frames(moves + 3);
  }
};

struct StepCase {
  const char* name;
  std::function<void(platform::HeadlessBackend&, long long frame)> input;
  float from, to;
};
using testing_support::PrintTo;

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, ScrollByTheirStepAndStopAtTheEnds) {
  List list;
  list.view->ScrollTo(GetParam().from);
  GetParam().input(list.rig.backend, list.Next());
  list.rig.Frames(2);
  EXPECT_FLOAT_EQ(list.view->offset(), GetParam().to);
}

auto Wheel(float notches) {
  return [notches](platform::HeadlessBackend& b, long long f) { b.ScheduleWheel(f, notches); };
}
auto Press(Key key) {
  return [key](platform::HeadlessBackend& b, long long f) { b.ScheduleKey(f, key); };
}

INSTANTIATE_TEST_SUITE_P(
    Input, Steps,
    ::testing::Values(StepCase{"WheelAwayFromYouScrollsUp", Wheel(1), 1000, 860},
                      StepCase{"WheelTowardYouScrollsDown", Wheel(-2), 1000, 1280},
                      StepCase{"WheelPastTheEnd", Wheel(-100), 1000, kEnd},
                      StepCase{"Up", Press(Key::Up), 1000, 860},
                      StepCase{"Down", Press(Key::Down), 1000, 1140},
                      StepCase{"PageDown", Press(Key::PageDown), 1000, 1000 + 0.8f * 1920},
                      StepCase{"PageUpPastTheTop", Press(Key::PageUp), 1000, 0},
                      StepCase{"Home", Press(Key::Home), 1000, 0},
                      StepCase{"End", Press(Key::End), 1000, kEnd}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ScrollView, AShortMoveIsATapAndScrollsNothing) {
  List list;
  list.Swipe(8, 2);
  EXPECT_EQ(list.clicks, 1);
  EXPECT_EQ(list.view->offset(), 0);
}

TEST(ScrollView, ADragFollowsTheFingerClicksNothingAndGlidesToAStop) {
  List list;
  list.Swipe(40, 5);  // past the threshold at the first move, then four moves of 40
  EXPECT_EQ(list.clicks, 0);
  EXPECT_TRUE(list.view->isFlinging());
  const float lifted = list.view->offset();
  EXPECT_GE(lifted, 160);
  list.rig.Frames(240);
  EXPECT_FALSE(list.view->isFlinging());
  const float stopped = list.view->offset();
  EXPECT_GT(stopped, lifted);
  list.rig.Frames(10);
  EXPECT_EQ(list.view->offset(), stopped);

  // A finger on the gliding list holds it where it is.
  list.Swipe(400, 1);
  const float flung = list.view->offset();
  list.rig.backend.SchedulePress(list.Next(), 0, kMiddle);
  list.rig.Frames(2);
  const float held = list.view->offset();
  list.rig.Frames(10);
  EXPECT_EQ(list.view->offset(), held);
  EXPECT_GT(held, flung - 1);
}

}  // namespace
