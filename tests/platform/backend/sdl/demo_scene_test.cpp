// One small scene of the game's own sprites, drawn offscreen to a PNG that a
// person can look at: a corner of the board with beads, a burst, a trail
// flying to a goal counter and the HUD's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/sprite_atlas.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/backend/sdl/offscreen_rig.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::SpriteSheet;
using platform::Vector3;

constexpr float kCell = 1.28f;  // one 128 px cell at 100 px a unit

// The move takes just the pixels out of `atlas`, so its regions are still there for the sheet. The
// texture is shared because the spark material in BuildDemo holds it too.
SpriteSheet MakeSheet() {
  content::SpriteAtlasImage atlas = content::DrawSpriteAtlas();
  auto texture = std::make_shared<platform::Texture>(std::move(atlas.image), "atlas");
  return SpriteSheet(texture, atlas.regions);
}

// The sprite's name doubles as the object's name. `at` is relative to the parent, or a world
// position when there is none. Returning the renderer lets the caller tint it in the same
// statement.
platform::SpriteRenderer& Put(Scene& s, const SpriteSheet& sheet, const char* name, Vector3 at,
                              int order, GameObject* parent = nullptr) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto& sr = o->AddComponent<platform::SpriteRenderer>();
  sr.sprite = sheet.Get(name);
  sr.sortingOrder = order;
  return sr;
}

// Hands the trail back through `trail` because the test has to move its object after the build.
// Sorting orders stack the world from the back: cells 0, shadows 1, beads 3, star 5, trail 9,
// sparks 10 and the flying bead 11.
void BuildDemo(Scene& s, const SpriteSheet& sheet, platform::TrailRenderer** trail) {
  testing_support::MakeCamera(s, 6.4f, {0.36f, 0.22f, 0.55f, 1});
  GameObject* board = s.CreateObject("board");
  // Centres the four columns on x = 0: they fall at -1.92, -0.64, 0.64 and 1.92. The three rows
  // fall at y = -2.56, -1.28 and 0.
  board->transform().SetPosition({-1.5f * kCell, -2.0f * kCell, 0});
  // Indexed by column, then row from the bottom up, so each line here is a column of the picture
  // and not a row. A null is an empty cell.
  const char* beads[4][3] = {{"bead_RED", "bead_RED", "bead_BLUE"},
                             {"bead_GREEN", "bead_YELLOW", "bead_BLUE"},
                             {"bead_PURPLE", "bead_ORANGE", nullptr},
                             {"bead_PINK", nullptr, nullptr}};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 3; ++row) {
      const Vector3 at{col * kCell, row * kCell, 0};
      Put(s, sheet, "cell", at, 0, board).color = {0.93f, 0.88f, 0.98f, 1};
      Put(s, sheet, "shadow_inner", at, 1, board).color = {1, 1, 1, 0.6f};
      if (beads[col][row]) Put(s, sheet, beads[col][row], at, 3, board);
    }
    // Row 2 is centred at 2 cells, so 2.5 cells is the board's top edge, and 0.16 lifts the
    // shadow's centre just above it.
    Put(s, sheet, "shadow_top", {col * kCell, 2.5f * kCell + 0.16f, 0}, 1, board);
  }
  Put(s, sheet, "star_yellow", {-1.5f, 3.2f, 0}, 5);

  auto sparks = std::make_shared<platform::ParticleMaterial>();
  sparks->mainTexture = sheet.texture();
  // The material's texture is the whole atlas, so the region has to narrow it to the one particle
  // picture.
  sparks->textureRegion = sheet.Get("particle").region;
  GameObject* burst = s.CreateObject("burst");
  // In the middle of column 2, on the edge between its rows 1 and 2.
  burst->transform().SetPosition({0.5f * kCell, -0.5f * kCell, 0});
  auto& ps = burst->AddComponent<platform::ParticleSystem>();
  // With no looping and a rate of zero, the sparks come from the burst of 40 alone.
  ps.looping = false;
  ps.duration = 0.1f;
  ps.emission.rateOverTime = 0;
  ps.emission.burstCount = 40;
  ps.startSpeed = {1.0f, 4.0f};
  ps.startSize = {0.2f, 0.45f};
  ps.startLifetime = {0.8f, 1.2f};
  ps.startColor = {1, 0.35f, 0.3f, 1};
  ps.gravityModifier = 0.3f;
  ps.colorOverLifetime.enabled = true;
  // White leaves the start colour as it is. Alpha holds at 1 until 60% of a spark's life, then
  // falls to 0 at its end.
  ps.colorOverLifetime.color = platform::Gradient({{{1, 1, 1, 1}, 0}}, {{1, 0}, {1, 0.6f}, {0, 1}});
  ps.material = sparks;
  ps.sortingOrder = 10;

  GameObject* flyer = s.CreateObject("flyer");
  flyer->transform().SetPosition({-1.2f, -0.6f, 0});
  *trail = &flyer->AddComponent<platform::TrailRenderer>();
  (*trail)->time = 0.6f;
  (*trail)->startWidth = 0.35f;
  (*trail)->endWidth = 0.0f;
  (*trail)->colorGradient = platform::Gradient::Between({1, 0.9f, 0.4f, 1}, {1, 0.5f, 0.2f, 0});
  (*trail)->sortingOrder = 9;
  // A child at local zero, so it rides along as the test moves the flyer, at half size.
  Put(s, sheet, "bead_GREEN", {}, 11, flyer).transform().SetLocalScale({0.5f, 0.5f, 1});

  GameObject* canvas = s.CreateObject("hud");
  canvas->AddComponent<platform::Canvas>();
  GameObject* panel = s.CreateObject("panel", canvas);
  auto& prt = panel->AddComponent<platform::RectTransform>();
  // Anchored to both top corners, so the width follows the canvas: -60 makes the panel 60 narrower
  // than its parent, and the height is a fixed 260.
  prt.anchorMin = {0, 1};
  prt.anchorMax = {1, 1};
  prt.pivot = {0.5f, 1};
  prt.sizeDelta = {-60, 260};
  prt.anchoredPosition = {0, -40};
  panel->AddComponent<platform::UIImage>().color = {0.12f, 0.08f, 0.25f, 0.85f};
  GameObject* moves = s.CreateObject("moves", panel);
  auto& mrt = moves->AddComponent<platform::RectTransform>();
  mrt.anchorMin = {0, 0};
  mrt.anchorMax = {0.5f, 1};
  // With the anchors spread over the panel's left half, a zero delta makes the text box fill
  // exactly that half.
  mrt.sizeDelta = {};
  auto& text = moves->AddComponent<platform::UIText>();
  text.text = "MOVES\n25";
  text.fontSize = 72;
  text.bold = true;
  text.outline = true;
  GameObject* goal = s.CreateObject("goal", panel);
  auto& grt = goal->AddComponent<platform::RectTransform>();
  // Both anchors are one point, three quarters of the way across, so sizeDelta is the icon's full
  // size here and not a difference from the parent.
  grt.anchorMin = grt.anchorMax = {0.75f, 0.5f};
  grt.sizeDelta = {160, 160};
  auto& icon = goal->AddComponent<platform::UIImage>();
  icon.sprite = sheet.Get("bead_GREEN");
  GameObject* count = s.CreateObject("count", goal);
  auto& crt = count->AddComponent<platform::RectTransform>();
  // Pins the count to the goal icon's bottom-right corner.
  crt.anchorMin = crt.anchorMax = {1, 0};
  crt.sizeDelta = {120, 80};
  auto& countText = count->AddComponent<platform::UIText>();
  countText.text = "12";
  countText.fontSize = 60;
  countText.color = {1, 1, 1, 1};
  countText.outline = true;
  countText.outlineColor = {0.1f, 0.3f, 0.1f, 1};
}

TEST(DemoScene, DrawsTheBoardCornerBurstTrailAndHudToAPng) {
  const SpriteSheet sheet = MakeSheet();
  platform::TrailRenderer* trail = nullptr;
  // The build callback fills `trail`, which the loop below needs, and reads `sheet` by reference,
  // so both are declared ahead of the rig.
  testing_support::OffscreenRig rig({540, 960}, [&](Scene& s) { BuildDemo(s, sheet, &trail); });
  // The flyer heads up and to the right, toward the goal counter.
  for (int i = 0; i < 14; ++i) {
    // Small steps with a frame after each give the trail a path to follow, where one jump would
    // not. Fourteen steps carry the flyer from (-1.2, -0.6) to (0.48, 2.2).
    trail->transform().SetPosition(trail->transform().position() + Vector3{0.12f, 0.2f, 0});
    rig.Frames(1);
  }
  const std::filesystem::path png =
      std::filesystem::path(::testing::TempDir()) / "pomelo_demo_scene.png";
  std::string error;
  ASSERT_TRUE(rig.out->SaveScreenshot(png, &error)) << error;
  std::cout << "demo picture: " << png << "\n";

  const platform::Image shot = rig.Shot();
  platform::Camera& camera = *platform::Camera::main(rig.scene());
  // The red bead at the board's bottom-left holds red at its centre.
  const platform::Rgba8 red =
      testing_support::At(shot, camera.WorldToScreenPoint({-1.5f * kCell, -2.0f * kCell, 0}));
  // Loose bounds rather than an exact colour leave room for shading in the bead's picture.
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 100);
  // The empty top-right cell shows the light tile, not the background.
  const platform::Rgba8 tile =
      testing_support::At(shot, camera.WorldToScreenPoint({1.5f * kCell, 0.1f, 0}));
  // The background's channels add up to about 288 and the cell's tint to at most 711, so 450 tells
  // them apart even with the inner shadow over the tile.
  EXPECT_GT(tile.r + tile.g + tile.b, 450);
}

}  // namespace
