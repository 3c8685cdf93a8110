// Fonts that may be missing, and texts on a canvas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/font_locator.h"
#include "platform/backend/sdl/font_set.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/text_cache.h"
#include "platform/backend/sdl/text_image.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/backend/sdl/offscreen_rig.h"

namespace {

using platform::FontFiles;
using platform::Scene;
using ::testing::HasSubstr;

TEST(Fonts, AMissingFontIsAnErrorNamingWhatWasLookedFor) {
  std::string error;
  EXPECT_EQ(platform::OffscreenRenderer::Create({"/no/such/font.ttf", ""}, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("/no/such/font.ttf"));

  error.clear();
  EXPECT_EQ(platform::FontSet::Open({"", "/no/such/bold.ttf"}, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("/no/such/bold.ttf"));

  // fontconfig always offers something; a stand-in family must not pass for the one asked for.
  std::string file;
  error.clear();
  EXPECT_FALSE(platform::LocateFont("Pomelo Nonexistent Sans:bold", &file, &error));
  EXPECT_THAT(error, HasSubstr("Pomelo Nonexistent Sans"));
}

TEST(Fonts, DejaVuIsFoundThroughFontconfigInBothWeights) {
  FontFiles files;
  std::string error;
  ASSERT_TRUE(platform::ResolveFontFiles({}, &files, &error)) << error;
  EXPECT_THAT(files.regular, HasSubstr("DejaVuSans.ttf"));
  EXPECT_THAT(files.bold, HasSubstr("DejaVuSans-Bold.ttf"));
  // One named file serves both weights.
  ASSERT_TRUE(platform::ResolveFontFiles({files.regular, ""}, &files, &error)) << error;
  EXPECT_EQ(files.bold, files.regular);
}

struct TextRect {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int count = 0;
};

// Pixels close to `c` (and all but opaque), and the box around them.
TextRect Find(const platform::Image& image, platform::Rgba8 c) {
  TextRect r;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const platform::Rgba8 p = platform::GetPixel(image, x, y);
      if (p.a < 200 || std::abs(p.r - c.r) > 40 || std::abs(p.g - c.g) > 40 ||
          std::abs(p.b - c.b) > 40)
        continue;
      ++r.count;
      r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y), r.x1 = std::max(r.x1, x),
      r.y1 = std::max(r.y1, y);
    }
  }
  return r;
}

// A word drawn into a picture: its fill lies inside its rim, each in its own colour, with the
// picture's bytes in R, G, B, A order (colours a swap of red and blue would mix up).
TEST(TextImage, AnOutlinedWordHoldsItsFillInsideItsRimInRgbaOrder) {
  struct Case {
    platform::Color fill, rim;
    platform::Rgba8 fillSeen, rimSeen;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 0, 1, 1}, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {{0, 0, 1, 1}, {1, 1, 0, 1}, {0, 0, 255, 255}, {255, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    platform::TextImageStyle style;
    style.pixelSize = 64;
    style.fill = c.fill;
    style.outline = c.rim;
    style.outlinePx = 4;
    std::string error;
    const std::optional<platform::Image> image = platform::DrawTextImage({}, "OK", style, &error);
    ASSERT_TRUE(image) << error;
    const TextRect fill = Find(*image, c.fillSeen);
    const TextRect rim = Find(*image, c.rimSeen);
    ASSERT_GT(fill.count, 200);
    ASSERT_GT(rim.count, 200);
    EXPECT_GT(fill.x0, rim.x0);
    EXPECT_GT(fill.y0, rim.y0);
    EXPECT_LT(fill.x1, rim.x1);
    EXPECT_LT(fill.y1, rim.y1);
  }
}

TEST(CanvasText, IsDrawnInItsColourAlignedInItsRectangleAndCachedByString) {
  platform::UIText* label = nullptr;
  testing_support::OffscreenRig rig({540, 960}, [&](Scene& s) {
    platform::GameObject* canvas = s.CreateObject("hud");
    canvas->AddComponent<platform::Canvas>();
    platform::GameObject* o = s.CreateObject("moves", canvas);
    auto& rt = o->AddComponent<platform::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.sizeDelta = {800, 200};  // 400 x 100 screen pixels at (70, 430)
    label = &o->AddComponent<platform::UIText>();
    label->text = "MOVES 25";
    label->fontSize = 80;
    label->color = {1, 0.85f, 0.2f, 1};
    label->bold = true;
  });
  const TextRect centred = Find(rig.Shot(), {255, 217, 51, 255});
  ASSERT_GT(centred.count, 200);
  EXPECT_GE(centred.y0, 430);
  EXPECT_LE(centred.y1, 530);
  // 40 px glyphs: the line is about that tall and centred in the box.
  EXPECT_NEAR(centred.y1 - centred.y0, 30, 10);
  EXPECT_NEAR((centred.x0 + centred.x1) / 2, 270, 3);

  label->alignment = platform::TextAlignment::Left;
  rig.Frames(1);
  const TextRect left = Find(rig.Shot(), {255, 217, 51, 255});
  EXPECT_NEAR(left.x0, 70, 4);

  platform::TextCache& cache = *rig.out->sceneRenderer()->texts();
  const std::size_t held = cache.size();
  rig.Frames(3);
  EXPECT_EQ(cache.size(), held) << "the same text is drawn from the cache";
  // A counter ticking every frame makes a text a frame; the old ones are let go.
  for (int i = 0; i < 100; ++i) {
    label->text = "MOVES " + std::to_string(i);
    rig.Frames(1);
  }
  EXPECT_LE(cache.size(), platform::TextCache::kKeepFrames + 1);
}

}  // namespace
