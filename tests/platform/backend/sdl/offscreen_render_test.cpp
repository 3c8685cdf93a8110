// Frames drawn offscreen by the software renderer, checked pixel by pixel at
// the screen points the camera maps world points to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_writer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/backend/sdl/offscreen_rig.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::Image;
using platform::Rgba8;
using platform::Scene;
using platform::SpriteRenderer;
using platform::Vector3;
using testing_support::At;
using testing_support::Near;
using testing_support::OffscreenRig;
using testing_support::SolidTexture;

// The view is 270 / 48 = 5.625 units wide, so a test point must keep its x within about 2.8 of the
// centre to be on screen.
constexpr platform::Screen kScreen{270, 480};  // 48 px per world unit with a half height of 5
constexpr Color kSky{0.1f, 0.1f, 0.2f, 1};
// kSky in bytes: 0.1 * 255 = 25.5, rounded to 26, and 0.2 * 255 = 51. Change the two together.
constexpr Rgba8 kSkyPixel{26, 26, 51, 255};

// Puts a square one unit wide, centred on `at`, into the scene. The scene owns the component, so
// the reference tests keep is good only while the rig lives.
SpriteRenderer& MakeSprite(Scene& scene, std::shared_ptr<platform::Texture> texture, Vector3 at,
                           int order, Color tint = Color::White()) {
  platform::GameObject* o = scene.CreateObject("sprite");
  o->transform().SetPosition(at);
  auto& sr = o->AddComponent<SpriteRenderer>();
  sr.sprite = platform::MakeSprite(std::move(texture), {}, 8);  // 8 texels: one world unit
  sr.sortingOrder = order;
  sr.color = tint;
  return sr;
}

TEST(OffscreenRender, ASpriteShowsItsColourWhereTheCameraPutsItAndTheHigherOrderWins) {
  SpriteRenderer* tinted = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    // The red square is made first but sorts above, so creation order alone would hide it.
    MakeSprite(s, SolidTexture({255, 0, 0, 255}), {2.0f, -2.0f, 0}, 3);
    // White texels show the tint itself: 0.2, 0.6 and 0.9 come out as 51, 153 and 230.
    tinted = &MakeSprite(s, SolidTexture({255, 255, 255, 255}), {1.5f, -2.0f, 0}, 1,
                         {0.2f, 0.6f, 0.9f, 1});
  });
  const std::filesystem::path png =
      std::filesystem::path(::testing::TempDir()) / "pomelo_offscreen_sprites.png";
  std::string error;
  // The picture goes out to a file and is read back, so the PNG writer and reader are tested along
  // with the drawing.
  ASSERT_TRUE(rig.out->SaveScreenshot(png, &error)) << error;
  Image shot;
  ASSERT_TRUE(platform::ReadPng(png, &shot, &error)) << error;
  ASSERT_EQ(shot.width, kScreen.width);
  ASSERT_EQ(shot.height, kScreen.height);

  Camera& camera = *Camera::main(rig.scene());
  // The tinted square spans x from 1 to 2 and the red one from 1.5 to 2.5. So 1.25 is tinted
  // alone, 1.75 is the overlap where order 3 beats order 1, and 2.4 is near the red one's corner.
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({1.25f, -2.0f, 0})), {51, 153, 230, 255}));
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({1.75f, -2.0f, 0})), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({2.4f, -2.4f, 0})), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({-2.0f, 3.0f, 0})), kSkyPixel));
  // The sprite's edges land on the pixels the camera maps its corners to.
  const platform::Vector2 corner = camera.WorldToScreenPoint({1.0f, -1.5f, 0});
  // World (1, -1.5) is the sprite's top-left corner, at pixel (183, 312). Screen y grows downward,
  // so adding half a pixel on both axes lands inside the sprite and subtracting it lands outside.
  EXPECT_TRUE(Near(At(shot, corner + platform::Vector2{0.5f, 0.5f}), {51, 153, 230, 255}));
  EXPECT_TRUE(Near(At(shot, corner - platform::Vector2{0.5f, 0.5f}), kSkyPixel));

  // Fading the tint lets the sky through in proportion.
  tinted->color.a = 0.5f;
  // The new tint shows once another frame is drawn. At half alpha each channel is the mean of tint
  // and sky: (51 + 26) / 2 = 38.5, (153 + 26) / 2 = 89.5 and (230 + 51) / 2 = 140.5.
  rig.Frames(1);
  EXPECT_TRUE(
      Near(At(rig.Shot(), camera.WorldToScreenPoint({1.25f, -2.0f, 0})), {38, 89, 140, 255}, 4));
}

TEST(OffscreenRender, ChangingASharedParticleMaterialsTextureChangesEverySystemUsingIt) {
  auto material = std::make_shared<platform::ParticleMaterial>();
  material->mainTexture = SolidTexture({255, 255, 255, 255});
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    for (float x : {-2.0f, 2.0f}) {
      platform::GameObject* o = s.CreateObject("sparks");
      o->transform().SetPosition({x, 0, 0});
      auto& ps = o->AddComponent<platform::ParticleSystem>();
      // One burst with no speed and a life of 100 seconds keeps the particles piled on their
      // emitter, so its centre is a pixel that can be relied on in every frame.
      ps.emission.rateOverTime = 0;
      ps.emission.burstCount = 3;
      ps.startSpeed = 0.0f;
      ps.startSize = 1.0f;
      ps.startLifetime = 100.0f;
      ps.material = material;
    }
  });
  rig.Frames(1);
  Camera& camera = *Camera::main(rig.scene());
  const platform::Vector2 left = camera.WorldToScreenPoint({-2, 0, 0}),
                          right = camera.WorldToScreenPoint({2, 0, 0});
  EXPECT_TRUE(Near(At(rig.Shot(), left), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(At(rig.Shot(), right), {255, 255, 255, 255}));

  // Just the material changes. The particles already alive must pick up the new texture, as
  // neither system is touched or restarted.
  material->mainTexture = SolidTexture({0, 200, 0, 255});
  rig.Frames(1);
  EXPECT_TRUE(Near(At(rig.Shot(), left), {0, 200, 0, 255}));
  EXPECT_TRUE(Near(At(rig.Shot(), right), {0, 200, 0, 255}));
}

TEST(OffscreenRender, ATexturePaintedOnFirstUseIsPaintedOnceWhenFirstDrawnAndNotBefore) {
  // Declared first because the painter captures it by reference and runs later, while frames are
  // drawn.
  int paints = 0;
  auto material = std::make_shared<platform::ParticleMaterial>();
  const auto painted = std::make_shared<platform::Texture>(
      [&paints] {
        ++paints;
        return SolidTexture({0, 0, 255, 255})->image();
      },
      "word");
  material->mainTexture = painted;
  platform::GameObject* burst = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    burst = s.CreateObject("burst");
    auto& ps = burst->AddComponent<platform::ParticleSystem>();
    ps.emission.rateOverTime = 0;
    ps.emission.burstCount = 1;
    ps.startSpeed = 0.0f;
    ps.startLifetime = 100.0f;
    ps.material = material;
    // The system already holds the material, so a renderer that painted textures on sight of a
    // material, and not on drawing it, would be caught below.
    burst->SetActive(false);
  });
  rig.Frames(3);
  EXPECT_EQ(paints, 0);
  EXPECT_FALSE(painted->painted());

  burst->SetActive(true);
  // Several frames, so that painting once per frame would count 3 and not 1.
  rig.Frames(3);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(Near(At(rig.Shot(), Camera::main(rig.scene())->WorldToScreenPoint({0, 0, 0})),
                   {0, 0, 255, 255}));
}

TEST(OffscreenRender, ATrailIsDrawnAlongThePathItsObjectFlew) {
  platform::TrailRenderer* trail = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    trail = &s.CreateObject("trail")->AddComponent<platform::TrailRenderer>();
    // Far longer than the few frames drawn, so the start of the path is still there when the
    // picture is taken.
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->colorGradient = platform::Gradient::Solid({1, 0.8f, 0, 1});
    // Placed before any frame is drawn, so the path starts at x = -2 and not at the origin.
    trail->transform().SetPosition({-2, 1, 0});
  });
  // Eight steps of 0.5 take the object from x = -2 to x = 2, with a frame at each stop.
  for (int i = 1; i <= 8; ++i) {
    trail->transform().SetPosition({-2.0f + 0.5f * i, 1, 0});
    rig.Frames(1);
  }
  Camera& camera = *Camera::main(rig.scene());
  const Image shot = rig.Shot();
  for (float x : {-1.5f, 0.0f, 1.5f})
    EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({x, 1, 0})), {255, 204, 0, 255}));
  // The trail is 0.5 wide around y = 1, so it ends at 1.25 and y = 1.5 is clear of it. The next
  // point lies behind where the flight began.
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({0, 1.5f, 0})), kSkyPixel));
  EXPECT_TRUE(Near(At(shot, camera.WorldToScreenPoint({-2.6f, 1, 0})), kSkyPixel));
}

TEST(OffscreenRender, CanvasImagesDrawOverTheWorldAndAFillClipsThem) {
  platform::UIImage* bar = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    platform::GameObject* board = s.CreateObject("board");
    // One unit scaled by 20 covers the whole view of 5.625 by 10 units, so a pixel without the bar
    // is blue and never sky.
    board->transform().SetLocalScale({20, 20, 1});
    board->AddComponent<SpriteRenderer>().sprite =
        platform::MakeSprite(SolidTexture({0, 0, 255, 255}), {}, 8);
    platform::GameObject* canvas = s.CreateObject("hud");
    canvas->AddComponent<platform::Canvas>();
    // A 1080 x 400 reference-pixel bar across the top: 270 x 100 screen pixels here.
    platform::GameObject* o = s.CreateObject("bar", canvas);
    auto& rt = o->AddComponent<platform::RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 400};
    bar = &o->AddComponent<platform::UIImage>();
    bar->sprite = platform::MakeSprite(SolidTexture({255, 255, 0, 255}));
    bar->type = platform::ImageType::Filled;
    // Half of 270 pixels is 135, so the fill is expected to end there, counted from the left.
    bar->fillAmount = 0.5f;
  });
  const Image shot = rig.Shot();
  // The first point is in the filled half, the second is right of the fill's end at 135, and the
  // third is below the bar, which ends at y = 100.
  EXPECT_TRUE(Near(At(shot, {60, 50}), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(At(shot, {210, 50}), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(At(shot, {60, 150}), {0, 0, 255, 255}));
  bar->gameObject().SetActive(false);
  rig.Frames(1);
  EXPECT_TRUE(Near(At(rig.Shot(), {60, 50}), {0, 0, 255, 255}));
}

TEST(OffscreenRender, UploadsATextureOnceAndAgainOnlyWhenItsPixelsChange) {
  std::shared_ptr<platform::Texture> atlas = SolidTexture({255, 0, 0, 255});
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    // Four sprites share the texture over several frames, so an upload per sprite or per frame
    // would push the count past 1.
    for (int i = 0; i < 4; ++i) MakeSprite(s, atlas, {-1.5f + i, 0, 0}, 0);
  });
  rig.Frames(3);
  platform::SceneRenderer& renderer = *rig.out->sceneRenderer();
  EXPECT_EQ(renderer.textures().uploads(), 1u);

  platform::Image green = platform::MakeImage(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) platform::SetPixel(green, x, y, {0, 255, 0, 255});
  // The Texture object stays the same and the sprites keep pointing at it, so the cache has to
  // notice new pixels behind a pointer it already knows.
  atlas->Replace(std::move(green));
  rig.Frames(2);
  // Two frames were drawn since the change, yet it adds one upload and not two.
  EXPECT_EQ(renderer.textures().uploads(), 2u);
  EXPECT_TRUE(Near(At(rig.Shot(), Camera::main(rig.scene())->WorldToScreenPoint({0.5f, 0, 0})),
                   {0, 255, 0, 255}));
}

TEST(OffscreenRender, APreparedSpriteLooksAsSdlDrawsItAndAnAnimatedOneIsNotPreparedEachFrame) {
  // A 16 texel sprite drawn 1.7 units (82 px) wide, tinted: SDL scales and
  // tints it on the first frame, the prepared copy takes over after.
  std::shared_ptr<platform::Texture> texture;
  {
    // Green climbs by 16 per column, from 0 to 240, so a prepared copy that is shifted or scaled
    // differently shows up in the comparison, as it would not with a flat colour.
    platform::Image image = platform::MakeImage(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        platform::SetPixel(image, x, y, {255, static_cast<std::uint8_t>(x * 16), 128, 255});
    texture = std::make_shared<platform::Texture>(std::move(image));
  }
  SpriteRenderer* steady = nullptr;
  SpriteRenderer* pulsing = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    steady = &MakeSprite(s, texture, {0, 2, 0}, 0, {0.8f, 1, 0.5f, 0.9f});
    // 16 texels at 16 / 1.7 texels a unit make 1.7 units, or 81.6 pixels, so the picture has to be
    // scaled to be drawn.
    steady->sprite.pixelsPerUnit = 16 / 1.7f;
    // Keeps 8 texels a unit, so it starts out 2 units, or 96 pixels, wide.
    pulsing = &MakeSprite(s, texture, {0, -2, 0}, 0);
  });
  // Has to be taken before more frames run, since it records how SDL draws the sprite before the
  // prepared copy is used.
  const Image first = rig.Shot();
  rig.Frames(2);
  const Image prepared = rig.Shot();
  platform::TextureCache& cache = rig.out->sceneRenderer()->textures();
  EXPECT_EQ(cache.preparedCount(), 2u);  // both are drawn at a steady size
  Camera& camera = *Camera::main(rig.scene());
  for (float x : {-0.7f, -0.2f, 0.3f, 0.7f}) {
    const platform::Vector2 p = camera.WorldToScreenPoint({x, 2, 0});
    // The two ways of scaling need not round alike, so a difference of up to 8 is let through.
    EXPECT_TRUE(Near(At(prepared, p), At(first, p), 8)) << x;
  }

  // Each pass draws the sprite at another size, from 1.0 up to 1.45 times, and none of the new
  // sizes may earn a prepared copy while it keeps changing.
  for (int i = 0; i < 10; ++i) {
    pulsing->transform().SetLocalScale({1.0f + 0.05f * i, 1.0f + 0.05f * i, 1});
    rig.Frames(1);
  }
  EXPECT_EQ(cache.preparedCount(), 2u);
  rig.Frames(2);  // settled at its last size
  // The final size adds one copy. The two made earlier still count, among them the one for the
  // pulsing sprite's first size.
  EXPECT_EQ(cache.preparedCount(), 3u);
}

// A tile pulsing red at its steady size, as a full column's top tile does: every frame's new tint
// is its own prepared copy at once, never SDL's slower tinting nor a redraw owed for it, and the
// copies of tints gone by are let go.
TEST(OffscreenRender, ASteadySpriteWhoseTintPulsesIsPreparedInEachFrameItShows) {
  SpriteRenderer* tile = nullptr;
  OffscreenRig rig(kScreen, [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    tile = &MakeSprite(s, SolidTexture({255, 255, 255, 255}, 16), {0, 0, 0}, 0);
    tile->sprite.pixelsPerUnit = 16 / 1.7f;
  });
  rig.Frames(2);
  const platform::TextureCache& cache = rig.out->sceneRenderer()->textures();
  const std::uint64_t deferred = cache.deferred();
  const platform::Vector2 middle = Camera::main(rig.scene())->WorldToScreenPoint({0, 0, 0});
  for (int i = 0; i < 40; ++i) {
    const int shade = 255 - 6 * (i % 20);
    tile->color = {1, static_cast<float>(shade) / 255, static_cast<float>(shade) / 255, 1};
    rig.Frames(1);
    EXPECT_TRUE(Near(At(rig.Shot(), middle),
                     {255, static_cast<std::uint8_t>(shade), static_cast<std::uint8_t>(shade), 255},
                     1))
        << i;
  }
  EXPECT_EQ(cache.deferred(), deferred);
  EXPECT_LE(cache.preparedCount(), 4u);
  rig.Frames(1);
  EXPECT_FALSE(rig.out->lastFrameChanged()) << "a frame was owed a redraw";
}

}  // namespace

namespace {

// The board's bottom: a tinted, scaled, half-clear tile under an opaque one,
// the kind of stack the layer holds.
struct LayerScene {
  // Set by Build and owned by the scene it fills, so these pointers are usable only while that
  // scene's rig exists.
  SpriteRenderer* tile = nullptr;
  SpriteRenderer* glass = nullptr;
  SpriteRenderer* top = nullptr;

  void Build(Scene& s, std::shared_ptr<platform::Texture> white) {
    testing_support::MakeCamera(s, 5, kSky);
    tile = &MakeSprite(s, white, {-1, 0, 0}, 0, {0.9f, 0.3f, 0.2f, 1});
    // 8 texels over 1.3 units, so the tile is scaled as well as tinted.
    tile->sprite.pixelsPerUnit = 8 / 1.3f;
    // Overlaps the tile's upper right part, so its half alpha has to blend with both the tile and
    // the sky. The tile's lower left stays uncovered.
    glass = &MakeSprite(s, white, {-0.5f, 0.5f, 0}, 1, {0.2f, 0.8f, 0.4f, 0.5f});
    // Stands apart from the other two, so it can move or vanish without changing their pixels.
    top = &MakeSprite(s, white, {1.5f, -2, 0}, 3);
  }
};

// Exact to the byte, unlike Near: drawing through the layer may not change even a rounding.
bool SamePixels(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

TEST(OffscreenRender, RestingSpritesAreDrawnOnceIntoALayerWithTheSamePixelsAsDrawingThemWhole) {
  const auto white = SolidTexture({255, 255, 255, 255});
  // Both rigs build the same scene and run the same number of frames throughout, so the layer is
  // the one thing that can make their pictures differ.
  LayerScene layered, whole;
  OffscreenRig a(kScreen, [&](Scene& s) { layered.Build(s, white); });
  OffscreenRig b(kScreen, [&](Scene& s) { whole.Build(s, white); });
  b.out->sceneRenderer()->SetLayerEnabled(false);
  // Gives the sprites time to count as resting, after which all three are in the layer.
  a.Frames(4);
  b.Frames(4);
  const platform::SceneRenderer& renderer = *a.out->sceneRenderer();
  EXPECT_EQ(renderer.layeredSprites(), 3u);
  const std::uint64_t builds = renderer.layerBuilds();
  a.Frames(3);
  b.Frames(3);
  EXPECT_EQ(renderer.layerBuilds(), builds);  // nothing moved: the layer is only copied
  EXPECT_EQ(b.out->sceneRenderer()->layeredSprites(), 0u);
  EXPECT_TRUE(SamePixels(a.Shot(), b.Shot()));

  // The top sprite moving every frame keeps the two under it in the layer.
  for (int i = 0; i < 4; ++i) {
    // Heights run -2, -1.7, -1.4 and -1.1. The first equals the old position, so real movement
    // starts with the second pass.
    for (LayerScene* s : {&layered, &whole})
      s->top->transform().SetPosition({1.5f, -2 + i * 0.3f, 0});
    a.Frames(1);
    b.Frames(1);
    EXPECT_TRUE(SamePixels(a.Shot(), b.Shot())) << i;
  }
  // The mover, at order 3, has left the layer. The tile and glass sort below it, at 0 and 1, and
  // stay.
  EXPECT_EQ(renderer.layeredSprites(), 2u);
}

TEST(OffscreenRender, ALayeredSpriteThatChangesColourOrMovesShowsItInTheNextFrame) {
  const auto white = SolidTexture({255, 255, 255, 255});
  LayerScene scene;
  OffscreenRig rig(kScreen, [&](Scene& s) { scene.Build(s, white); });
  rig.Frames(4);
  const platform::SceneRenderer& renderer = *rig.out->sceneRenderer();
  // If the sprites were not in the layer yet, the checks below would pass without testing it, so
  // the test stops here.
  ASSERT_EQ(renderer.layeredSprites(), 3u);
  Camera& camera = *Camera::main(rig.scene());
  // Inside the tile, which reaches 0.65 from its centre at (-1, 0), but outside the glass, which
  // starts at x = -1 and y = 0. The tile's colour shows here unblended.
  const platform::Vector2 tileOnly = camera.WorldToScreenPoint({-1.5f, -0.5f, 0});
  EXPECT_TRUE(Near(At(rig.Shot(), tileOnly), {230, 77, 51, 255}));

  // The bottom sprite recoloured: the very next frame shows the new colour.
  scene.tile->color = {0.1f, 0.2f, 0.9f, 1};
  rig.Frames(1);
  EXPECT_TRUE(Near(At(rig.Shot(), tileOnly), {26, 51, 230, 255}));
  // By now the tile rests in the layer again, so this checks that the layer was rebuilt with the
  // new colour and did not bring back the old one.
  rig.Frames(3);
  EXPECT_TRUE(Near(At(rig.Shot(), tileOnly), {26, 51, 230, 255}));
  ASSERT_EQ(renderer.layeredSprites(), 3u);

  // Moved away: it leaves the sky behind and shows where it went.
  scene.tile->transform().SetPosition({-2, -3, 0});
  rig.Frames(1);
  // The old place must be cleared too: a stale layer would leave a second tile behind.
  EXPECT_TRUE(Near(At(rig.Shot(), tileOnly), kSkyPixel));
  EXPECT_TRUE(Near(At(rig.Shot(), camera.WorldToScreenPoint({-2, -3, 0})), {26, 51, 230, 255}));

  // Switched off, then the camera's background changed: both show at once.
  rig.Frames(3);
  // Follows three quiet frames, so the sprite is switched off after it has had time to settle into
  // the layer.
  scene.top->SetEnabled(false);
  rig.Frames(1);
  EXPECT_TRUE(Near(At(rig.Shot(), camera.WorldToScreenPoint({1.5f, -2, 0})), kSkyPixel));
  rig.Frames(3);
  camera.backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  rig.Frames(1);
  // The tile moved away from this point earlier, so the background itself shows here: 0.5 * 255 =
  // 127.5, rounded to 128. The layer may not keep the old sky.
  EXPECT_TRUE(Near(At(rig.Shot(), tileOnly), {128, 128, 128, 255}));
}

// A row of tiles all pulsing at once, one under a resting pane: the layer leaves the tiles out and
// draws them over its copy, but where the pane it holds lies over one, that place afresh.
TEST(OffscreenRender, SpritesPulsingUnderARestingOneShowAsWithoutTheLayer) {
  const auto white = SolidTexture({255, 255, 255, 255});
  std::vector<SpriteRenderer*> tiles;
  const auto build = [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    for (int i = 0; i < 10; ++i) {
      tiles.push_back(&MakeSprite(s, white, {-2.5f + 0.55f * i, 0, 0}, 0, {0.9f, 0.9f, 0.9f, 1}));
      tiles.back()->sprite.pixelsPerUnit = 8 / 0.5f;
    }
    MakeSprite(s, white, {-0.5f, 0.2f, 0}, 1, {0.2f, 0.3f, 0.9f, 0.6f});
  };
  OffscreenRig layered(kScreen, build), plain(kScreen, build);
  plain.out->sceneRenderer()->SetLayerEnabled(false);
  layered.Frames(3);
  plain.Frames(3);
  for (int frame = 0; frame < 12; ++frame) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {  // each rig's ten
      const float shade =
          0.5f + 0.04f * static_cast<float>((frame + static_cast<int>(i % 10)) % 12);
      tiles[i]->color = {1, shade, shade, 1};
    }
    layered.Frames(1);
    plain.Frames(1);
    ASSERT_TRUE(SamePixels(layered.Shot(), plain.Shot())) << "frame " << frame;
  }
  EXPECT_EQ(layered.out->sceneRenderer()->layeredSprites(), 1u);  // the pane
}

// Two sparks drifting at the top and the bottom of the screen: a frame over the last one redraws
// around each spark, not the tall box between them, and shows what a whole frame shows.
TEST(OffscreenRender, AChangedSprayIsRedrawnAroundItsParticlesAndAsAWholeFrameDrawsIt) {
  auto material = std::make_shared<platform::ParticleMaterial>();
  material->mainTexture = SolidTexture({255, 220, 0, 255});
  const auto build = [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    auto& ps = s.CreateObject("sparks")->AddComponent<platform::ParticleSystem>();
    ps.emission.rateOverTime = 0;
    ps.looping = false;
    ps.startSpeed = 1.0f;
    ps.shape.arcDegrees = 0;
    ps.shape.directionDegrees = 0;  // every spark drifts right
    ps.startSize = 0.5f;
    ps.startLifetime = 100.0f;
    ps.material = material;
    for (float y : {-4.0f, 4.0f}) {
      ps.transform().SetPosition({0, y, 0});
      ps.Emit(1);
    }
  };
  OffscreenRig partial(kScreen, build), whole(kScreen, build);
  partial.out->sceneRenderer()->SetPartialEnabled(true);
  for (int frame = 0; frame < 6; ++frame) {
    partial.Frames(1);
    whole.Frames(1);
    ASSERT_TRUE(SamePixels(partial.Shot(), whole.Shot())) << "frame " << frame;
  }
  // The box around both sparks is 8 world units tall: 384 pixels by some 30.
  EXPECT_GT(partial.out->sceneRenderer()->lastDrawnArea(), 0u);
  EXPECT_LT(partial.out->sceneRenderer()->lastDrawnArea(), 384u * 30u / 3u);
}

// Sprays of a soft, tinted dot cut from a larger texture, growing and shrinking, fading, blended
// and added, some past the screen's edge: each particle drawn as a copy of its dot stretched to its
// size is, pixel for pixel, what SDL's own drawing of the triangles makes.
TEST(OffscreenRender, ParticlesDrawnAsCopiesLookAsSdlDrawsTheirTriangles) {
  platform::Image dots = platform::MakeImage(40, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int dx = x - 19, dy = y - 12;
      const int a = std::max(0, 255 - (dx * dx + dy * dy) * 3);
      platform::SetPixel(
          dots, x, y, {255, static_cast<std::uint8_t>(x * 6), 200, static_cast<std::uint8_t>(a)});
    }
  }
  const auto texture = std::make_shared<platform::Texture>(std::move(dots));
  const auto build = [&](Scene& s) {
    testing_support::MakeCamera(s, 5, kSky);
    for (const auto blend : {platform::BlendMode::Alpha, platform::BlendMode::Additive}) {
      auto material = std::make_shared<platform::ParticleMaterial>();
      material->mainTexture = texture;
      material->textureRegion = {11, 5, 17, 15};
      material->blend = blend;
      for (const platform::Vector3 at : {Vector3{0, 1, 0}, Vector3{2.6f, -4.6f, 0}}) {
        auto& ps = s.CreateObject("spray")->AddComponent<platform::ParticleSystem>();
        ps.transform().SetPosition(at);
        ps.emission.rateOverTime = 0;
        ps.emission.burstCount = 12;
        ps.looping = false;
        ps.startSpeed = {0.5f, 2.5f};
        ps.startSize = {0.2f, 1.4f};
        ps.startLifetime = {0.3f, 0.6f};
        ps.startColor = {0.9f, 0.5f, 0.3f, 0.8f};
        ps.colorOverLifetime = {
            .enabled = true,
            .color = platform::Gradient::Between(Color::White(), {0.2f, 1, 0.6f, 0.1f})};
        ps.sizeOverLifetime = {.enabled = true, .start = 0.4f, .end = 1.6f};
        ps.material = material;
      }
    }
  };
  OffscreenRig copies(kScreen, build), triangles(kScreen, build);
  triangles.out->sceneRenderer()->SetParticleCopiesEnabled(false);
  for (int frame = 0; frame < 24; ++frame) {
    copies.Frames(1);
    triangles.Frames(1);
    ASSERT_TRUE(SamePixels(copies.Shot(), triangles.Shot())) << "frame " << frame;
  }
}
