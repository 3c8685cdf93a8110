#include "content/volume_bar.h"

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/canvas.h"

namespace content {

namespace {

using platform::Vector2;

// Over the HUD and the finish cards (10, 100), under the pause card (200).
constexpr int kVolumeBarSortingOrder = 150;
constexpr Vector2 kStripSize{620, 150};
constexpr Vector2 kBarSize{540, 30};
// In the strip of screen under the board, which every portrait screen keeps, clear of the beads.
constexpr float kStripLift = 120;  // its centre above the bottom edge

const platform::Color kStrip{0.05f, 0.08f, 0.20f, 0.88f};
const platform::Color kWell{0.16f, 0.22f, 0.42f, 1.0f};

}  // namespace

VolumeBar& BuildVolumeBar(platform::Scene& scene, const GameAssets& assets) {
  const platform::Sprite panel = assets.sprites.Get(kPanel);
  platform::GameObject* root = scene.CreateObject("VolumeBarCanvas");
  root->AddComponent<platform::Canvas>().sortingOrder = kVolumeBarSortingOrder;
  auto& bar = root->AddComponent<VolumeBar>();
  platform::GameObject* bottom =
      UIObject(scene, root, "Bottom", {0.5f, 0.0f}, kStripSize, {0, kStripLift});
  platform::UIImage& strip =
      RoundedRect(scene, bottom, "VolumeStrip", panel, kStripSize, {}, kStrip, 40);
  bar.panel = &strip.gameObject();
  bar.word = &Label(scene, bar.panel, "Word", {0.5f, 0.5f}, {kBarSize.x, 60}, {0, 28}, 44,
                    platform::Color::White());
  RoundedRect(scene, bar.panel, "Well", panel, kBarSize + Vector2{12, 12}, {0, -34}, kWell,
              (kBarSize.y + 12) / 2);
  auto& fill = UIObject(scene, bar.panel, "Bar", {0.5f, 0.5f}, kBarSize, {0, -34})
                   ->AddComponent<platform::UIImage>();
  fill.type = platform::ImageType::Filled;
  bar.fill = &fill;
  bar.panel->SetActive(false);
  return bar;
}

}  // namespace content
