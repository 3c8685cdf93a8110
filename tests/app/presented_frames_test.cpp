// What the window presents of the game: a frame is drawn and presented only
// when it would look any different from the last one presented. Each frame
// here is drawn offscreen all the same, and one the window would skip must
// be, pixel for pixel, the picture already on screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "shell/canvas_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

// A small screen keeps the pixel comparison of every frame quick.
constexpr platform::Screen kScreen{270, 480};

struct PresentedFrames : ::testing::Test {
  std::unique_ptr<GameRig> rig;
  std::unique_ptr<platform::OffscreenRenderer> out;
  platform::Image onScreen;  // the last frame a window would have presented
  int presented = 0;
  int skippedButDifferent = 0;

  void SetUp() override {
    GameRig::Options options = testing_support::LaterLevel(testing_support::TestLevel(7, 6, 12));
    options.screen = kScreen;
    rig = std::make_unique<GameRig>(options);
    std::string error;
    out = platform::OffscreenRenderer::Create({}, &error);
    ASSERT_TRUE(out) << error;
    rig->backend.SetRenderer([this](platform::Scene& scene) {
      out->Render(scene);
      platform::Image shot = out->Capture();
      if (out->lastFrameChanged()) {
        ++presented;
        onScreen = std::move(shot);
      } else if (shot.rgba != onScreen.rgba) {
        ++skippedButDifferent;
      }
    });
    rig->Frames(240);  // landed, asleep, every prepared copy made
    // The seconds played would show a new number each second; the clock has
    // a test of its own.
    rig->hud().StopTimer();
    rig->Frames(2);
  }
  // Frames presented out of the next `frames`.
  int Presented(int frames) {
    const int before = presented;
    rig->Frames(frames);
    return presented - before;
  }
  void TearDown() override {
    EXPECT_EQ(skippedButDifferent, 0) << "a skipped frame was not the one on screen";
  }
};

TEST_F(PresentedFrames, ABoardAtRestPresentsNothing) { EXPECT_EQ(Presented(120), 0); }

TEST_F(PresentedFrames, TheClockIsPresentedInTheFramesItsSecondsChangeAndNoOthers) {
  const platform::UIText& clock = *rig->hud().playPanel().clock;
  rig->hud().StartTimer();  // shows 0 at once
  EXPECT_EQ(Presented(1), 1);
  int ticks = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const std::string shown = clock.text;
    const int presentedNow = Presented(1);
    const bool ticked = clock.text != shown;
    ticks += ticked;
    EXPECT_EQ(presentedNow, ticked ? 1 : 0) << frame;
  }
  EXPECT_EQ(ticks, 2);  // 1 and 2 seconds
}

TEST_F(PresentedFrames, AnyChangeOnScreenIsPresentedInTheFrameItHappens) {
  struct Case {
    const char* what;
    std::function<void(GameRig&)> change;
  };
  const Case cases[] = {
      {"a tap drops a bead", [](GameRig& r) { r.TapColumn(2); }},
      {"a bead moves",
       [](GameRig& r) {
         platform::Transform& t = r.board().Beads()[3]->transform();
         t.SetLocalPosition(t.localPosition() + platform::Vector3{0, 0.2f, 0});
       }},
      {"the warning blinks",
       [](GameRig& r) {
         Pomelo::BaseHandler& tile = *r.board().baseHandlers()[1];
         tile.redLines->SetActive(true);
         tile.redLineSprites[0]->color.a = 0.6f;
       }},
      {"a bead's tutorial mark pulses",
       [](GameRig& r) {
         Pomelo::ColorHandler& bead = *r.board().Beads()[5];
         bead.tutorialObject->SetActive(true);
         bead.StartScaleAnimation();
       }},
      {"a counter counts",
       [](GameRig& r) {
         Pomelo::GoalImageHandler& goal = *r.goals().goalImageHandlers[0];
         goal.SetCurrentValue(goal.CurrentValue() - 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_EQ(Presented(30), 0);
    c.change(*rig);
    EXPECT_EQ(Presented(1), 1);
  }
}

TEST_F(PresentedFrames, APulseIsPresentedWhileItRunsAndNothingOnceItStops) {
  Pomelo::ColorHandler& bead = *rig->board().Beads()[5];
  bead.tutorialObject->SetActive(true);
  rig->Frames(30);
  ASSERT_EQ(Presented(30), 0);
  bead.StartScaleAnimation();
  // A step of the pulse smaller than a pixel draws the picture already on
  // screen, and is rightly skipped; most are not.
  EXPECT_GE(Presented(60), 20);
  bead.StopScaleAnimation();
  rig->Frames(5);
  EXPECT_EQ(Presented(60), 0);
}

// A level lost on a full column: the top row's warning was blinking when it ended. Behind the
// loss card the board is a still picture, as behind the win card.
TEST_F(PresentedFrames, TheLossCardAtRestPresentsNothing) {
  for (int i = 0; i < 80 && !rig->hud().isFinished(); ++i) {
    rig->TapColumn(0);
    rig->Frames(40);
  }
  ASSERT_TRUE(rig->hud().isFinished());
  ASSERT_TRUE(rig->board().baseHandlers()[0]->IsRedLineAnimationRunning());
  rig->Frames(120);  // the card is up, its last text drawn
  ASSERT_TRUE(rig->hud().finishCards().fail->activeInHierarchy());
  EXPECT_EQ(Presented(120), 0);
}

}  // namespace
