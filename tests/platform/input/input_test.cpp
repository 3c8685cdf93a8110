/*
 * Checks how pointer, key and focus events sent between frames become the state a game reads
 * within a frame. Events wait until BeginFrame, which publishes them; the getters then answer for
 * that frame until the next call. Touch phases are compared as short strings built by one helper.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Input;
using platform::TouchPhase;

// What the game would read in each frame: the first touch's phase, or "-".
std::string Frame(Input& in) {
  // Each call starts a new frame, so a test that reads the input directly afterwards sees the same
  // frame the string describes.
  in.BeginFrame();
  if (in.touchCount() == 0) return "-";
  std::string s;
  switch (in.GetTouch(0).phase) {
    case TouchPhase::Began:
      s = "began";
      break;
    case TouchPhase::Moved:
      s = "moved";
      break;
    case TouchPhase::Stationary:
      s = "still";
      break;
    case TouchPhase::Ended:
      s = "ended";
      break;
    case TouchPhase::Canceled:
      s = "canceled";
      break;
  }
  // The mark records the primary press separately from the phase, so a test can tell a press that
  // counts as primary from one that does not.
  if (in.primaryPointerDown()) s += "!";
  return s + "x" + std::to_string(in.touchCount());
}

TEST(Input, ATapBetweenTwoFramesShowsBeganThenEnded) {
  Input in;
  in.PointerDown(1, {10, 20});
  in.PointerUp(1, {10, 20});
  // Both events arrived before this frame, yet the release is held back a frame; otherwise a quick
  // tap would never be seen as pressed.
  EXPECT_EQ(Frame(in), "began!x1");
  EXPECT_EQ(Frame(in), "endedx1");
  EXPECT_EQ(Frame(in), "-");
}

TEST(Input, TwoQuickTapsAreBothSeenInOrder) {
  Input in;
  for (int i = 0; i < 2; ++i) {
    in.PointerDown(1, {float(i), 0});
    in.PointerUp(1, {float(i), 0});
  }
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(Frame(in));
  // The second tap reuses pointer id 1 and waits until the first has shown its end, so four events
  // take four frames.
  EXPECT_EQ(seen, (std::vector<std::string>{"began!x1", "endedx1", "began!x1", "endedx1", "-"}));
}

TEST(Input, HoldAndDrag) {
  Input in;
  in.PointerDown(3, {0, 0});
  EXPECT_EQ(Frame(in), "began!x1");
  // No event came since the last frame, so the held finger turns from began to stationary.
  EXPECT_EQ(Frame(in), "stillx1");
  in.PointerMove(3, {5, 5});
  EXPECT_EQ(Frame(in), "movedx1");
  EXPECT_EQ(in.GetTouch(0).position, (platform::Vector2{5, 5}));
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  Input in;
  in.SetMultiTouchEnabled(false);
  in.PointerDown(1, {0, 0});
  EXPECT_EQ(Frame(in), "began!x1");
  in.PointerDown(2, {9, 9});
  EXPECT_EQ(Frame(in), "stillx1");
  in.PointerUp(1, {0, 0});
  EXPECT_EQ(Frame(in), "endedx1");
  EXPECT_EQ(Frame(in), "-");  // finger 2 went down while 1 was down: still ignored
  // Finger 2 has to lift and press again, now with no other finger down, before it counts as the
  // first.
  in.PointerUp(2, {9, 9});
  in.PointerDown(2, {9, 9});
  EXPECT_EQ(Frame(in), "began!x1");
}

TEST(Input, WithMultiTouchOnASecondFingerIsNotThePrimaryPress) {
  Input in;
  in.PointerDown(1, {0, 0});
  Frame(in);
  in.PointerDown(2, {9, 9});
  // The count rises to 2, but the missing mark shows that the second finger's press is not
  // reported as primary.
  EXPECT_EQ(Frame(in), "stillx2");
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
}

TEST(Input, AKeyPressShowsInTheNextFrameOnlyAndTwoPressesBetweenFramesCountOnce) {
  Input in;
  in.KeyDown(platform::Key::Enter);
  EXPECT_FALSE(in.GetKeyDown(platform::Key::Enter)) << "nothing shows before the frame begins";
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(platform::Key::Enter));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(platform::Key::Enter));
  in.KeyDown(platform::Key::Enter);
  in.KeyDown(platform::Key::Enter);
  in.BeginFrame();
  // The flag holds a single press however often the key went down, and the next frame clears it,
  // so the second press is not carried over.
  EXPECT_TRUE(in.GetKeyDown(platform::Key::Enter));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(platform::Key::Enter));
}

TEST(Input, KeysAreSeenApartAndTheLastDigitIsNotTheFirst) {
  Input in;
  in.KeyDown(platform::Key::Escape);
  in.KeyDown(platform::Key::Digit9);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(platform::Key::Escape));
  EXPECT_TRUE(in.GetKeyDown(platform::Key::Digit9));
  // Digit1 was never pressed, so it would show here if the keys at the two ends of the digits
  // shared a slot.
  EXPECT_FALSE(in.GetKeyDown(platform::Key::Digit1));
  EXPECT_FALSE(in.GetKeyDown(platform::Key::Enter));
}

TEST(Input, ALostFocusShowsForOneFrameAndAHoverStaysUntilThePointerLeaves) {
  Input in;
  in.FocusLost();
  in.PointerHover({10, 20});
  EXPECT_FALSE(in.focusLost());
  EXPECT_FALSE(in.hoverPosition());
  in.BeginFrame();
  EXPECT_TRUE(in.focusLost());
  EXPECT_EQ(in.hoverPosition(), (platform::Vector2{10, 20}));
  // A hovering pointer has a position but is no touch.
  EXPECT_EQ(in.touchCount(), 0);
  in.BeginFrame();
  EXPECT_FALSE(in.focusLost());
  // No new hover event came, yet the position stays, unlike the lost focus, which lasts one frame.
  EXPECT_EQ(in.hoverPosition(), (platform::Vector2{10, 20}));
  in.PointerHoverEnd();
  in.BeginFrame();
  EXPECT_FALSE(in.hoverPosition());
}

}  // namespace
