// Taps on HUD buttons, scripted through the headless backend on a
// 1080 x 1920 screen (reference pixels are screen pixels there).
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Button;
using platform::Canvas;
using platform::GameObject;
using platform::RectTransform;
using platform::Scene;
using platform::Vector2;

constexpr Vector2 kInside{540, 960};  // the screen centre
constexpr Vector2 kOutside{100, 100};

// Each test builds its own rig with an empty scene, so canvases, buttons and pending input never
// carry over from one test to another.
struct Taps {
  testing_support::EngineRig rig{[](Scene&) {}};

  Canvas& MakeCanvas(int sortingOrder) {
    auto& c = rig.scene().CreateObject("canvas")->AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }
  // A 400 x 200 button in the middle of the screen that counts its clicks.
  Button& MakeButton(Canvas& canvas, int* clicks) {
    GameObject* o = rig.scene().CreateObject("button", &canvas.gameObject());
    // Centred on (540, 960), this covers x 340 to 740 and y 860 to 1060, so kInside hits it and
    // kOutside at (100, 100) misses.
    o->AddComponent<RectTransform>().sizeDelta = {400, 200};
    auto& b = o->AddComponent<Button>();
    // The lambda keeps only the pointer, so the counter must stay alive for as long as frames can
    // still run a click.
    b.onClick = [clicks] { ++*clicks; };
    return b;
  }
  // Schedules the tap for a coming frame and then runs enough frames to finish it, so callers can
  // check their counters straight away.
  void Tap(Vector2 at) {
    rig.backend.ScheduleTap(rig.frame() + 1, at);
    rig.Frames(3);
  }
};

TEST(Button, FiresOnceForATapInsideAndNotForOneOutside) {
  Taps t;
  int clicks = 0;
  t.MakeButton(t.MakeCanvas(0), &clicks);
  t.Tap(kOutside);
  EXPECT_EQ(clicks, 0);
  // Press and release are scheduled apart, with frames run in between, so the count can be read
  // while the finger is still down.
  t.rig.backend.SchedulePress(t.rig.frame() + 1, 0, kInside);
  t.rig.Frames(2);
  EXPECT_EQ(clicks, 0) << "a button fires when the finger lifts, not when it lands";
  t.rig.backend.ScheduleRelease(t.rig.frame(), 0, kInside);
  t.rig.Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST(Button, APressThatSlidesOffOrLandsOutsideDoesNotFire) {
  Taps t;
  int clicks = 0;
  t.MakeButton(t.MakeCanvas(0), &clicks);
  t.rig.backend.SchedulePress(t.rig.frame() + 1, 0, kInside);
  t.rig.backend.ScheduleRelease(t.rig.frame() + 3, 0, kOutside);
  t.rig.Frames(5);
  // The mirror case: the finger lands outside and lifts inside. Both gestures share one counter,
  // so the single zero at the end covers them both.
  t.rig.backend.SchedulePress(t.rig.frame() + 1, 0, kOutside);
  t.rig.backend.ScheduleRelease(t.rig.frame() + 3, 0, kInside);
  t.rig.Frames(5);
  EXPECT_EQ(clicks, 0);
}

TEST(Button, IgnoresTapsWhileItsObjectIsInactiveOrIsSwitchedOffMidTap) {
  Taps t;
  int clicks = 0;
  Button& b = t.MakeButton(t.MakeCanvas(0), &clicks);
  b.gameObject().SetActive(false);
  t.Tap(kInside);
  EXPECT_EQ(clicks, 0);

  b.gameObject().SetActive(true);
  t.rig.backend.SchedulePress(t.rig.frame() + 1, 0, kInside);
  t.rig.Frames(2);
  EXPECT_TRUE(b.isPressed());
  // Off and on again while the finger is down. The button is active when the finger lifts, so a
  // count of zero shows that switching off dropped the press itself.
  b.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  t.rig.backend.ScheduleRelease(t.rig.frame(), 0, kInside);
  t.rig.Frames(2);
  EXPECT_EQ(clicks, 0);
  // A fresh tap still counts, so the dropped press leaves the button usable.
  t.Tap(kInside);
  EXPECT_EQ(clicks, 1);
}

TEST(Button, TheHigherCanvasGetsTheTapAndKeepsIt) {
  Taps t;
  int top = 0, bottom = 0;
  // The top canvas is made first, so creation order alone would get this wrong.
  Canvas& high = t.MakeCanvas(5);
  Canvas& low = t.MakeCanvas(1);
  t.MakeButton(high, &top);
  t.MakeButton(low, &bottom);
  t.Tap(kInside);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0);

  // Order 0 is now below the other canvas's 1, so the same tap goes to the other button. Counts
  // add up over the test, which is why top stays at 1.
  high.sortingOrder = 0;
  t.Tap(kInside);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 1);
}

TEST(Button, ATapCatchingImageOrADisabledButtonAboveStopsTheTap) {
  Taps t;
  int clicks = 0, blockedClicks = 0;
  t.MakeButton(t.MakeCanvas(0), &clicks);
  Canvas& popup = t.MakeCanvas(10);
  GameObject* backdrop = t.rig.scene().CreateObject("backdrop", &popup.gameObject());
  // Stretched over the whole popup canvas, the image lies over the button at kInside.
  backdrop->AddComponent<RectTransform>().Stretch();
  auto& image = backdrop->AddComponent<platform::UIImage>();

  // Decoration lets taps through.
  t.Tap(kInside);
  EXPECT_EQ(clicks, 1);
  image.raycastTarget = true;
  t.Tap(kInside);
  EXPECT_EQ(clicks, 1);

  // The image lets taps through again, so only the greyed button can stop the next one.
  image.raycastTarget = false;
  Button& greyed = t.MakeButton(popup, &blockedClicks);
  greyed.interactable = false;
  t.Tap(kInside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(blockedClicks, 0);
}

TEST(UIEvents, TellsTheWorldWhichPressesLandedOnTheHud) {
  // The board's column input asks this before dropping a bead.
  struct BoardProbe : platform::Component {
    int captured = 0, free = 0;
    void Update() override {
      const platform::Input& in = *engine().input;
      // Counts only on the frame a press begins, so a finger held over several frames adds one.
      if (!in.primaryPointerDown()) return;
      // Both arms are int variables, so the conditional picks which counter the increment changes.
      // The answer has to be ready by the time Update runs in the press's own frame.
      ++(scene().System<platform::UIEvents>().pressCapturedThisFrame() ? captured : free);
    }
  };
  Taps t;
  auto& probe = t.rig.scene().CreateObject("board")->AddComponent<BoardProbe>();
  int clicks = 0;
  t.MakeButton(t.MakeCanvas(0), &clicks);
  t.Tap(kInside);
  t.Tap(kOutside);
  EXPECT_EQ(probe.captured, 1);
  EXPECT_EQ(probe.free, 1);
  EXPECT_EQ(clicks, 1);
}

TEST(Button, EnterClicksTheTopmostShownButtonThatAsksForIt) {
  Taps t;
  int dialog = 0, behind = 0, plain = 0;
  Button& below = t.MakeButton(t.MakeCanvas(0), &behind);
  below.clickOnEnter = true;
  Canvas& popup = t.MakeCanvas(10);
  Button& ok = t.MakeButton(popup, &dialog);
  ok.clickOnEnter = true;
  t.MakeButton(popup, &plain);  // drawn above the dialog's button, but not its default
  auto enter = [&] {
    t.rig.backend.ScheduleKey(t.rig.frame() + 1, platform::Key::Enter);
    t.rig.Frames(2);
  };
  enter();
  EXPECT_EQ(dialog, 1);
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(plain, 0);

  // Not interactable differs between key and tap: a greyed button blocks a tap, but Enter passes
  // it by and reaches the canvas below.
  ok.interactable = false;
  enter();
  EXPECT_EQ(dialog, 1) << "a greyed default button ignores the key";
  EXPECT_EQ(behind, 1) << "...and the next one down gets it";

  // Hiding the popup canvas hides both of its buttons, while the lower button is switched off
  // itself. The expected sum of 2 is the two earlier clicks, one each for dialog and behind.
  popup.gameObject().SetActive(false);
  below.gameObject().SetActive(false);
  enter();
  EXPECT_EQ(dialog + behind + plain, 2) << "a hidden button never hears the key";
}

}  // namespace

struct TargetCase {
  const char* name;
  platform::Rect drawn;
  float side;
  platform::Rect target;
};
using testing_support::PrintTo;

// On a 400 x 300 screen.
const TargetCase kTargetCases[] = {
    {"LargeEnoughStaysAsDrawn", {100, 100, 80, 60}, 50, {100, 100, 80, 60}},
    {"SmallGrowsEvenlyRoundItsMiddle", {100, 100, 20, 40}, 60, {80, 90, 60, 60}},
    {"AtACornerSlidesBackOntoTheScreen", {380, 0, 20, 20}, 60, {340, 0, 60, 60}},
    // Scrolled off the top: it slides no further than its margin, so it stays off.
    {"OffTheScreenStaysOff", {100, -100, 20, 20}, 60, {80, -100, 60, 60}},
};

class TouchTargetRule : public ::testing::TestWithParam<TargetCase> {};

// A side shorter than the minimum grows equally both ways, then the result slides back by at most
// that margin. The corner case {380, 0, 20, 20} with side 60 grows to x 360, y -20, and slides 20
// each way to (340, 0).
TEST_P(TouchTargetRule, GrowsToTheSideAndKeepsOnTheScreenWhileCoveringTheDrawing) {
  const TargetCase& c = GetParam();
  const platform::Rect t = platform::TouchTarget(c.drawn, c.side, {400, 300});
  EXPECT_FLOAT_EQ(t.x, c.target.x);
  EXPECT_FLOAT_EQ(t.y, c.target.y);
  EXPECT_FLOAT_EQ(t.width, c.target.width);
  EXPECT_FLOAT_EQ(t.height, c.target.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchTargetRule, ::testing::ValuesIn(kTargetCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Button, ADenseScreenGrowsASmallButtonToAFingertipAndNoFurther) {
  // 3 pixels a point: a 60 pixel button is 20 points, and takes touches over 44 (132 pixels).
  Taps t;
  // The size in pixels stays 1080 x 1920 and only the density changes, so positions below still
  // read as reference pixels.
  t.rig.backend.SetScreen({1080, 1920, 3});
  t.rig.Frames(1);
  int clicks = 0;
  Button& b = t.MakeButton(t.MakeCanvas(0), &clicks);
  b.GetComponent<RectTransform>()->sizeDelta = {60, 60};
  t.Tap(kInside + Vector2{60, 0});  // in the margin: 30 past the drawing, 6 short of the edge
  EXPECT_EQ(clicks, 1);
  // The target reaches 66 pixels from the centre, half of 132, so 70 misses by 4.
  t.Tap(kInside + Vector2{0, 70});  // past it
  EXPECT_EQ(clicks, 1);
  // With no minimum the target is the drawing, which ends 30 pixels from the centre, so the point
  // that clicked before now misses.
  b.minTouchPoints = 0;  // as drawn
  t.Tap(kInside + Vector2{60, 0});
  EXPECT_EQ(clicks, 1);
}
