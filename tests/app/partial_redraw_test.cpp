// A window's software renderer draws a frame over the last one, only where the two differ, over a
// layer of the board's resting sprites. Over real play (drops, bursts, particles, trails, rising
// rows, pulsing tiles, the HUD counting) every such frame must be, pixel for pixel, the frame
// drawn whole, and the frame drawn with no layer at all wherever that one had every sprite it
// drew prepared (one SDL scales itself for a frame looks a shade different from the layer's).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "shell/canvas_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

constexpr platform::Screen kScreen{540, 960};

TEST(PartialRedraw, EveryFrameOfPlayIsTheFrameDrawnWhole) {
  GameRig::Options options;
  options.screen = kScreen;
  options.seed = 3;
  options.prepare = [](platform::Settings& s) { s.SetInt("currentLevel", 11); };
  GameRig rig(options);
  std::string error;
  auto partial = platform::OffscreenRenderer::Create({}, &error);
  auto whole = platform::OffscreenRenderer::Create({}, &error);
  auto plain = platform::OffscreenRenderer::Create({}, &error);
  ASSERT_TRUE(partial && whole && plain) << error;
  const std::uint64_t screenArea = static_cast<std::uint64_t>(kScreen.width) * kScreen.height;
  int frames = 0, drawnInPart = 0, differing = 0;
  rig.backend.SetRenderer([&](platform::Scene& scene) {
    partial->Render(scene);
    whole->Render(scene);
    // Made by the first frame drawn.
    const auto deferrals = [&] {
      return frames > 0 ? plain->sceneRenderer()->textures().deferred() : 0;
    };
    const std::uint64_t deferred = deferrals();
    plain->Render(scene);
    const bool plainPrepared = frames > 0 && deferrals() == deferred;
    if (frames == 0) {
      partial->sceneRenderer()->SetPartialEnabled(true);
      plain->sceneRenderer()->SetLayerEnabled(false);
    }
    ++frames;
    const std::uint64_t area = partial->sceneRenderer()->lastDrawnArea();
    if (area < screenArea) ++drawnInPart;
    const platform::Image shot = partial->Capture();
    if (shot.rgba != whole->Capture().rgba ||
        (plainPrepared && shot.rgba != plain->Capture().rgba)) {
      if (++differing <= 3) ADD_FAILURE() << "frame " << frames << " differs, drew " << area;
    }
  });
  // Taps across the board, fast and slow, so groups burst while others fall.
  for (int turn = 0; turn < 40; ++turn) {
    rig.TapColumn(turn * 3 % 7);
    rig.Frames(turn % 4 == 0 ? 3 : 22);
  }
  rig.Frames(120);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawnInPart, frames / 2) << "partial drawing was hardly used";
}

}  // namespace
