// HUD rectangles laid out in 1080 x 1920 reference pixels and shown on
// windows of other sizes and shapes.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/render/rect.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Canvas;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Scene;

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct Hud {
  testing_support::EngineRig rig{[](Scene&) {}};
  RectTransform* counter = nullptr;  // goal counter in the top-right corner
  RectTransform* icon = nullptr;     // its icon, at its left edge
  RectTransform* bar = nullptr;      // a bar along the bottom, inset 40 px each side

  Hud() {
    Scene& s = rig.scene();
    GameObject* canvas = s.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    counter = &s.CreateObject("counter", canvas)->AddComponent<RectTransform>();
    counter->anchorMin = counter->anchorMax = counter->pivot = {1, 1};
    counter->sizeDelta = {300, 120};
    counter->anchoredPosition = {-40, -40};
    // A plain object in between passes its parent's rectangle through.
    GameObject* group = s.CreateObject("group", &counter->gameObject());
    icon = &s.CreateObject("icon", group)->AddComponent<RectTransform>();
    icon->anchorMin = icon->anchorMax = icon->pivot = {0, 0.5f};
    icon->sizeDelta = {100, 100};
    icon->anchoredPosition = {10, 0};
    bar = &s.CreateObject("bar", canvas)->AddComponent<RectTransform>();
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {-80, 200};
    bar->anchoredPosition = {0, 30};
  }
};

struct WindowCase {
  const char* name;
  int width, height;
  Rect counter, icon, bar;
};
using testing_support::PrintTo;

class RectTransformWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RectTransformWindows, AnchoredRectanglesFollowTheWindowAtTheCanvasScale) {
  const WindowCase c = GetParam();
  Hud hud;
  hud.rig.engine.screen() = {c.width, c.height};
  ExpectRect(hud.counter->screenRect(), c.counter);
  ExpectRect(hud.icon->screenRect(), c.icon);
  ExpectRect(hud.bar->screenRect(), c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RectTransformWindows,
    ::testing::Values(
        // The reference size itself: reference pixels are screen pixels (y flipped).
        WindowCase{"Reference",
                   1080,
                   1920,
                   {740, 40, 300, 120},
                   {750, 50, 100, 100},
                   {40, 1690, 1000, 200}},
        // The default desktop window, half size: everything halves.
        WindowCase{
            "HalfSize", 540, 960, {370, 20, 150, 60}, {375, 25, 50, 50}, {20, 845, 500, 100}},
        // Landscape: the height sets the scale (0.5625) and the canvas widens,
        // so the counter keeps its size in the far corner and the bar spans the width.
        WindowCase{"Landscape",
                   1920,
                   1080,
                   {1728.75f, 22.5f, 168.75f, 67.5f},
                   {1734.375f, 28.125f, 56.25f, 56.25f},
                   {22.5f, 950.625f, 1875, 112.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RectTransform, AParentsScaleGrowsItAndItsChildrenAroundItsPivot) {
  Hud hud;
  hud.counter->transform().SetLocalScale({2, 2, 1});
  // The counter grows from its top-right pivot, which stays put at (1040, 40).
  ExpectRect(hud.counter->screenRect(), {440, 40, 600, 240});
  ExpectRect(hud.icon->screenRect(), {460, 60, 200, 200});
  ExpectRect(hud.bar->screenRect(), {40, 1690, 1000, 200});
}

TEST(CanvasScale, KeepsTheWholeReferenceAreaOnScreen) {
  EXPECT_FLOAT_EQ(platform::CanvasScaleFactor({1080, 1920}, {1080, 1920}), 1.0f);
  EXPECT_FLOAT_EQ(platform::CanvasScaleFactor({720, 1920}, {1080, 1920}),
                  720.0f / 1080);  // narrow: width rules
  EXPECT_FLOAT_EQ(platform::CanvasScaleFactor({1080, 960}, {1080, 1920}),
                  0.5f);  // wide: height rules
}

}  // namespace
