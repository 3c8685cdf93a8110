/*
 * Checks the preview of the next two beads: two images that trade slots, and the colours they
 * show. Index 0 of blockImageHandlers is the next bead and index 1 the one after it. An exchange
 * swaps the images themselves, so the fixture records where each slot rests and the tests compare
 * placements afterwards. Colours come from the board's BlockColorValue, which DealNextColors
 * advances at a drop. The last tests cover the bounded redraws and the fallback colour that keep
 * the two entries different.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/ui/preview_colors.h"
#include "tests/game/ui/ui_scene.h"
#include "tests/support/named_case.h"

namespace {

using platform::Vector3;
using Pomelo::BlockImageHandler;
using Pomelo::ColorType;
using ui_testing::UiScene;

// Long enough for any preview animation to end.
constexpr int kSettleFrames = 60;

// The preview's side of a tapped bead's drop, run to its end as the drop awaits it.
void DropOneBead(UiScene& s) {
  // The deal can last several frames, because a second colour equal to the first is drawn again on
  // a later frame.
  const platform::SequenceHandle deal = s.ui().StartSequence(s.ui().DealNextColors());
  while (s.ui().IsRunning(deal)) s.Frames(1);
}

// A level of two colours, so equal draws come often.
Pomelo::Level TwoColourLevel() {
  Pomelo::Level level = ui_testing::LevelWithGoals({{ColorType::RED, 10}});
  level.levelData.redPercent = 50;
  level.levelData.greenPercent = 50;
  // LevelWithGoals deals some BLUE by default, so it is cleared to leave RED and GREEN at 50 each.
  level.levelData.bluePercent = 0;
  return level;
}

// Scale and position are local, so they only name a place together with the parent.
struct Placement {
  Vector3 scale;
  Vector3 position;
  platform::GameObject* parent;
};
Placement PlacementOf(const BlockImageHandler& image) {
  return {image.transform().localScale(), image.transform().localPosition(),
          image.gameObject().parent()};
}
void ExpectAt(const BlockImageHandler& image, const Placement& where) {
  const Placement now = PlacementOf(image);
  EXPECT_TRUE(now.scale == where.scale);
  EXPECT_TRUE(now.position == where.position);
  EXPECT_EQ(now.parent, where.parent);
  // The canvas draws the image where its motions put it.
  EXPECT_TRUE(
      platform::ToVector3(image.GetComponent<platform::RectTransform>()->anchoredPosition) ==
      platform::Vector3(now.position.x, now.position.y, 0));
}

class PreviewPanel : public ::testing::Test {
 protected:
  PreviewPanel() : s(TwoColourLevel()) {
    s.ui().CreateBlockImageObject();
    // Taken before any exchange starts, these serve as the resting places for the whole test.
    first = PlacementOf(*s.ui().blockImageHandlers[0]);
    second = PlacementOf(*s.ui().blockImageHandlers[1]);
  }
  // Looks the image up at each call, so after an exchange the same index gives the other image.
  // Tests that follow one image keep a reference or pointer to it.
  BlockImageHandler& image(std::size_t i) { return *s.ui().blockImageHandlers[i]; }
  void ExpectColoursShown() {
    const std::array<int, 2> colors = s.board().BlockColorValue();
    EXPECT_NE(colors[0], colors[1]);
    for (std::size_t i : {0u, 1u}) {
      // Compares both the handler's colour and the drawn sprite, as one could change without the
      // other.
      EXPECT_EQ(Pomelo::ToInt(image(i).colorType()), colors[i]);
      EXPECT_EQ(image(i).GetComponent<platform::UIImage>()->sprite.region,
                ui_testing::BeadRegion(static_cast<ColorType>(colors[i])));
    }
  }

  UiScene s;
  Placement first{};   // where slot 0's image rests
  Placement second{};  // where slot 1's image rests
};

TEST_F(PreviewPanel, CreationShowsTwoDifferentColoursTheNextOneLarger) {
  EXPECT_EQ(s.ui().firstBlockImageHandler, &image(0));
  EXPECT_EQ(first.parent, s.ui().blockPanel);
  EXPECT_EQ(second.parent, s.ui().blockPanel01);
  // The next bead is the larger picture.
  EXPECT_GT(image(0).transform().lossyScale().x, image(1).transform().lossyScale().x);
  ExpectColoursShown();
}

TEST_F(PreviewPanel, AfterEachDropTheNextColourIsTheOneThatWasSecond) {
  // With two colours, about half the draws match the first entry and must be replaced, so twelve
  // drops exercise the redraw as well as the plain draw.
  for (int drop = 0; drop < 12; ++drop) {
    SCOPED_TRACE("drop " + std::to_string(drop));
    const int wasSecond = s.board().BlockColorValue()[1];
    // Keeping the pointer tells a real exchange from one that merely recolours the images in
    // place.
    BlockImageHandler* slidingIn = &image(1);
    DropOneBead(s);
    EXPECT_EQ(s.board().BlockColorValue()[0], wasSecond);
    EXPECT_EQ(&image(0), slidingIn);
    EXPECT_EQ(s.ui().firstBlockImageHandler, &image(0));
    ExpectColoursShown();
    // After drops 0, 3, 6 and 9 only two frames pass, so the next deal meets images still in
    // motion.
    s.Frames(drop % 3 == 0 ? 2 : kSettleFrames);  // some drops follow each other quickly
  }
}

TEST_F(PreviewPanel, AnExchangeEndsWithEachImageRestingInTheOtherSlot) {
  for (int exchange = 0; exchange < 3; ++exchange) {
    SCOPED_TRACE("exchange " + std::to_string(exchange));
    // Bound before the exchange, since the two indices trade images in it.
    BlockImageHandler& leaving = image(0);
    BlockImageHandler& arriving = image(1);

    s.ui().ExchangeBlockImages();
    // The leaving image jumps to slot 1 only once it has shrunk to nothing.
    Placement lastBeforeJump = PlacementOf(leaving);
    for (int f = 0; f < kSettleFrames; ++f) {
      // Sampled before each frame, so it ends as the last placement under slot 0's parent, just
      // before the jump.
      if (leaving.gameObject().parent() == first.parent) lastBeforeJump = PlacementOf(leaving);
      s.Frames(1);
    }

    EXPECT_TRUE(lastBeforeJump.scale == Vector3{});
    EXPECT_EQ(&image(0), &arriving);
    EXPECT_EQ(&image(1), &leaving);
    ExpectAt(arriving, first);
    ExpectAt(leaving, second);
  }
}

TEST_F(PreviewPanel, ExchangesInQuickSuccessionStillEndInTheSlots) {
  // Frames between two drops: mid-vanish, mid-reappear, mid-slide.
  for (int gap : {1, 3, 6}) {
    SCOPED_TRACE("frames between drops: " + std::to_string(gap));
    s.ui().ExchangeBlockImages();
    s.Frames(gap);
    // Cuts into the first exchange while its motions run. A half-way placement must not be taken
    // for a slot's rest, or the images would end off their places.
    s.ui().ExchangeBlockImages();
    s.Frames(kSettleFrames);

    ExpectAt(image(0), first);
    ExpectAt(image(1), second);
  }
}

TEST_F(PreviewPanel, AFinishedSlideBlocksTheNextUntilItIsStopped) {
  BlockImageHandler& img = image(1);
  platform::GameObject* panel = s.ui().blockPanel;
  img.StartSecondBlockAnimation({1, 1, 1}, {30, 0, 0}, panel);
  s.Frames(kSettleFrames);
  const Placement slid = PlacementOf(img);

  img.StartSecondBlockAnimation({2, 2, 2}, {-30, 0, 0}, panel);  // its handle is still held
  s.Frames(kSettleFrames);
  // The ignored slide must change nothing, so the image is still where the first one ended.
  ExpectAt(img, slid);

  // Releases the held handle; without this the start below would be ignored like the one before.
  img.StopSecondBlockAnimation();
  img.StartSecondBlockAnimation({2, 2, 2}, {-30, 0, 0}, panel);
  s.Frames(kSettleFrames);
  ExpectAt(img, {{2, 2, 2}, {-30, 0, 0}, panel});
}

TEST_F(PreviewPanel, ASlideLandsItsScaleExactlyWhenThePositionArrivesFirst) {
  BlockImageHandler& img = image(1);
  const Vector3 start = img.transform().localPosition();
  // One frame of movement, far too little for the 25 times slower scale.
  const Vector3 end = start + Vector3{5, 0, 0};
  img.StartSecondBlockAnimation({3, 3, 3}, end, img.gameObject().parent());
  // Checked before any frame has passed, so the first step of the movement has to run inside the
  // start call.
  EXPECT_TRUE(img.transform().localPosition() == end);
  EXPECT_FALSE(img.transform().localScale() == (Vector3{3, 3, 3}));
  s.Frames(1);
  // With the position already reached, the slide ends by setting the scale to its target instead
  // of creeping on at the slower rate.
  ExpectAt(img, {{3, 3, 3}, end, s.ui().blockPanel01});
  EXPECT_FALSE(img.IsSecondBlockAnimationRunning());
}

TEST(PreviewColours, ALevelThatDealsOneColourStillShowsTwo) {
  Pomelo::Level level = ui_testing::LevelWithGoals({{ColorType::PURPLE, 3}});
  // Clears the default chances, so that PURPLE is the only colour dealt.
  level.levelData.redPercent = level.levelData.greenPercent = level.levelData.bluePercent = 0;
  level.levelData.purplePercent = 100;
  UiScene s(level);

  s.ui().CreateBlockImageObject();  // returns: the redraws are bounded
  EXPECT_EQ(s.board().BlockColorValue(), (std::array<int, 2>{4, 0}));  // PURPLE, then RED

  // The drop's redraws, one a frame, end after the hundredth equal draw.
  int drawsInARow = 0;
  // Starts at 1 for the draw on the next line. The run of equal draws itself is carried between
  // calls in drawsInARow.
  int draws = 1;
  int drawn = s.ui().DrawSecondPreviewColor(4, drawsInARow);
  while (drawn == 4) {
    drawn = s.ui().DrawSecondPreviewColor(4, drawsInARow);
    ++draws;
  }
  // The draw that reaches the limit returns the fallback itself, so the loop ends at exactly the
  // limit.
  EXPECT_EQ(draws, Pomelo::UIController::kMaxEqualPreviewDraws);
  EXPECT_EQ(drawn, 0);
  // The run is cleared along with the fallback, so a later drop starts with the full number of
  // draws.
  EXPECT_EQ(drawsInARow, 0);
}

struct FallbackCase {
  const char* name;
  std::array<int, 7> percents;  // RED .. YELLOW
  ColorType entry0;
  ColorType expected;
};
using testing_support::PrintTo;

class Fallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, IsTheFirstOtherColourTheChancesCanDeal) {
  const FallbackCase& c = GetParam();
  Pomelo::LevelData d;
  d.redPercent = c.percents[0];
  d.greenPercent = c.percents[1];
  d.bluePercent = c.percents[2];
  d.orangePercent = c.percents[3];
  d.purplePercent = c.percents[4];
  d.pinkPercent = c.percents[5];
  d.yellowPercent = c.percents[6];
  EXPECT_EQ(Pomelo::PreviewFallbackColor(d, c.entry0), c.expected);
}

// With BLUE and PINK at 50 each, either one as entry gives the other, so colours before the entry
// are found too. With PURPLE at 60, draws above 60 deal RED. With GREEN at 99, only the draw on
// the sum is left, and it deals YELLOW. A level of one colour has nothing else to deal, so RED is
// taken, or GREEN when the entry is RED itself.
INSTANTIATE_TEST_SUITE_P(
    Preview, Fallback,
    ::testing::Values(
        FallbackCase{"NextInOrder", {0, 0, 50, 0, 0, 50, 0}, ColorType::BLUE, ColorType::PINK},
        FallbackCase{"EarlierInOrder", {0, 0, 50, 0, 0, 50, 0}, ColorType::PINK, ColorType::BLUE},
        // Chances short of 100 deal RED above their sum and YELLOW on it.
        FallbackCase{
            "ShortChancesDealRed", {0, 0, 0, 0, 60, 0, 0}, ColorType::PURPLE, ColorType::RED},
        FallbackCase{"ShortChancesDealYellowOnTheSum",
                     {0, 99, 0, 0, 0, 0, 0},
                     ColorType::GREEN,
                     ColorType::YELLOW},
        FallbackCase{"OneColourLevel", {0, 0, 0, 100, 0, 0, 0}, ColorType::ORANGE, ColorType::RED},
        FallbackCase{"OneRedLevel", {100, 0, 0, 0, 0, 0, 0}, ColorType::RED, ColorType::GREEN}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
