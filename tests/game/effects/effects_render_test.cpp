// What a player sees of the effects: the game scene drawn offscreen a few
// frames after each show. Set POMELO_EFFECT_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/beads/base_handler.h"
#include "game/beads/color_handler.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/render/camera.h"
#include "tests/game/effects/effects_rig.h"

namespace {

using effects_testing::EffectsRig;
using platform::Image;
using platform::Rgba8;
using platform::Vector2;
using Pomelo::ColorType;

// Pixels of a square window around `centre` that `after` shows nearer to
// `color` than `before` did, by a clear margin: what an effect added there.
int PixelsTurnedToward(const Image& before, const Image& after, Vector2 centre, int halfSize,
                       platform::Color color) {
  // Straight-line distance between two colours with channels scaled to 0 to 1; alpha is ignored.
  const auto distance = [&](Rgba8 p) {
    const float dr = p.r / 255.0f - color.r, dg = p.g / 255.0f - color.g,
                db = p.b / 255.0f - color.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
  };
  int count = 0;
  // Both ends are included, so a halfSize of 120 covers 241 x 241 pixels.
  for (int y = static_cast<int>(centre.y) - halfSize; y <= static_cast<int>(centre.y) + halfSize;
       ++y) {
    for (int x = static_cast<int>(centre.x) - halfSize; x <= static_cast<int>(centre.x) + halfSize;
         ++x) {
      // An effect near the picture's edge has part of its window outside; those pixels are
      // skipped. The bounds come from `after` alone, so both pictures must have the same size.
      if (!platform::Contains(after, x, y)) continue;
      // The 0.15 margin filters out small shading changes. Black turned to exact magenta (1, 0.16,
      // 0.78) goes from about 1.28 to 0 and counts; a pixel that started within 0.15 of the colour
      // cannot count.
      if (distance(platform::GetPixel(after, x, y)) + 0.15f <
          distance(platform::GetPixel(before, x, y))) {
        ++count;
      }
    }
  }
  return count;
}

class EffectsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    out = platform::OffscreenRenderer::Create({}, &error);
    // The skip returns from here, leaving rig and baseline unset; googletest then does not run the
    // test body.
    if (!out) GTEST_SKIP() << "no offscreen renderer: " << error;
    rig = std::make_unique<EffectsRig>();
    rig->Frames(60);  // the board settles
    baseline = Shot("board");
  }
  // Draws the scene as it stands without advancing time, so callers run the frames they want
  // first.
  Image Shot(const std::string& name) {
    out->Render(*rig->engine->activeScene());
    if (const char* dir = std::getenv("POMELO_EFFECT_SHOTS")) {
      // Every test takes a shot named "board"; the test name in front keeps them from overwriting
      // each other.
      const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      const std::filesystem::path png = std::filesystem::path(dir) / (test + "_" + name + ".png");
      std::string error;
      if (out->SaveScreenshot(png, &error)) std::cout << "effect picture: " << png << "\n";
    }
    return out->Capture();
  }
  Vector2 ScreenOf(platform::Vector3 world) {
    return platform::Camera::main(*rig->engine->activeScene())->WorldToScreenPoint(world);
  }
  // The middle of the bead list, not of the screen. The position is a copy, so later measurements
  // stay at the same spot.
  platform::Vector3 MiddleBead() {
    const auto& beads = rig->board().Beads();
    return beads[beads.size() / 2]->transform().position();
  }

  std::unique_ptr<platform::OffscreenRenderer> out;
  std::unique_ptr<EffectsRig> rig;
  Image baseline;
};

// The board's beads are red, green and blue: a purple burst over them must show purple.
TEST_F(EffectsOnScreen, AnExplosionAndANovaShowInTheBeadColourOverTheBeads) {
  const platform::Vector3 at = MiddleBead();
  rig->vfx().ShowNova(at, ColorType::PURPLE);
  rig->vfx().ShowExplosion(at, ColorType::PURPLE);
  rig->Frames(4);
  const Image burst = Shot("explosion_4");
  // 400 of the window's 58081 pixels is under one percent: enough to prove the burst is drawn
  // without fixing its shape.
  EXPECT_GT(PixelsTurnedToward(baseline, burst, ScreenOf(at), 120,
                               rig->Preset(ColorType::PURPLE).beadColor),
            400);
  rig->Frames(10);
  Shot("explosion_14");
  rig->Frames(60);
  const Image after = Shot("explosion_74");
  EXPECT_EQ(PixelsTurnedToward(baseline, after, ScreenOf(at), 120,
                               rig->Preset(ColorType::PURPLE).beadColor),
            0)
      << "the burst has cleared";
}

TEST_F(EffectsOnScreen, ATrailGlowsAroundItsCounter) {
  // The true flag sends the trail to the COLORFUL counter, since this level has no ORANGE goal.
  rig->vfx().ShowTrail(MiddleBead(), ColorType::ORANGE, true);
  rig->Frames(8);
  Shot("trail_wait");
  const platform::Vector3 target = rig->goals().GetGoalUIPosition(ColorType::COLORFUL);
  ASSERT_TRUE(
      rig->RunUntil([&] { return rig->vfx().trails[0]->transform().position() == target; }));
  Shot("trail_arrived");
  rig->Frames(1);
  Shot("trail_arrived_1");
  rig->Frames(12);
  const Image lingering = Shot("trail_lingering");
  // Taken 13 frames after arrival. The glow keeps the bead's orange although the counter stands
  // for any colour.
  EXPECT_GT(PixelsTurnedToward(baseline, lingering, ScreenOf(target), 110,
                               rig->Preset(ColorType::ORANGE).beadColor),
            150);
}

TEST_F(EffectsOnScreen, TheTextBurstShowsItsWordUnderTheBoardAndLeavesTheCellsClear) {
  // A word as the game draws one: centred on a clear square, a little over a quarter as tall.
  Image word = platform::MakeImage(64, 64);
  for (int y = 23; y < 41; ++y) {
    for (int x = 2; x < 62; ++x) platform::SetPixel(word, x, y, {255, 40, 200, 255});
  }
  // Every slot shares one texture, so the word is the same whichever slot the animation picks.
  rig->vfx().textTextures.fill(std::make_shared<platform::Texture>(std::move(word), "word"));
  rig->vfx().ShowTextAnimation(8);
  const platform::Color magenta{1.0f, 0.16f, 0.78f, 1.0f};
  // The board's cells, where the next bead may land while the word plays.
  const auto& tiles = rig->board().baseHandlers();
  // The scan below needs the first tile at the top left of the screen, the last at the bottom
  // right, and the second beside the first.
  const Vector2 first = ScreenOf(tiles.front()->transform().position());
  const Vector2 last = ScreenOf(tiles.back()->transform().position());
  const Vector2 next = ScreenOf(tiles[1]->transform().position());
  const int pitch = static_cast<int>(std::abs(next.x - first.x));
  int widest = 0;
  for (int frame = 0; frame < 60; frame += 6) {
    rig->Frames(6);
    const Image shown = Shot("text_" + std::to_string(frame));
    const Vector2 centre = ScreenOf(rig->vfx().textObject->transform().position());
    // The largest pixel count over the ten samples, so the word may be small or faint in some of
    // them.
    widest = std::max(widest, PixelsTurnedToward(baseline, shown, centre, 60, magenta));
    int onCells = 0;
    for (int y = static_cast<int>(first.y) - pitch / 2; y <= static_cast<int>(last.y) + pitch / 2;
         ++y) {
      for (int x = static_cast<int>(first.x) - pitch / 2; x <= static_cast<int>(last.x) + pitch / 2;
           ++x) {
        const platform::Rgba8 p = platform::GetPixel(shown, x, y);
        // Judged by colour alone, without the baseline: the word's (255, 40, 200) passes, while
        // pure red fails on blue and pure blue on red.
        onCells += p.r > 200 && p.g < 120 && p.b > 150 ? 1 : 0;
      }
    }
    EXPECT_EQ(onCells, 0) << "the word covers the board " << frame + 6 << " frames in";
  }
  // Without this, a word that was not drawn at all would pass the empty-cells checks.
  EXPECT_GT(widest, 2000) << "the word shows";
}

}  // namespace
