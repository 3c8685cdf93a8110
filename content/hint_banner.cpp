#include "content/hint_banner.h"

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;

// Reference pixels: the card sits over the bottom edge's margin, below every board's low tiles.
constexpr platform::Vector2 kBannerSize{1000, 116};
constexpr float kBannerFromBottom = 96;
const Color kBannerFace{0.99f, 0.95f, 0.80f, 1.0f};
const Color kBannerEdge{1.0f, 0.72f, 0.22f, 1.0f};
const Color kBannerInk{0.30f, 0.22f, 0.05f, 1.0f};
const Color kCloseInk{0.58f, 0.46f, 0.22f, 1.0f};

}  // namespace

Pomelo::FirstHints::Banner BuildHintBanner(platform::Scene& scene, GameObject* canvas,
                                           const GameAssets& assets, Pomelo::FirstHints& hints) {
  const platform::Sprite panel = assets.sprites.Get(kPanel);
  GameObject* root =
      UIObject(scene, canvas, "HintBanner", {0.5f, 0.0f}, kBannerSize, {0, kBannerFromBottom});
  SoftShadow(scene, root, assets.sprites.Get(kParticle), kBannerSize, {0, -6}, 18, 0.5f);
  RoundedRect(scene, root, "Edge", panel, kBannerSize + platform::Vector2{8, 8}, {}, kBannerEdge,
              32);
  // The face takes the tap: the whole card is the button.
  platform::UIImage& face =
      RoundedRect(scene, root, "HintButton", panel, kBannerSize, {}, kBannerFace, 28);
  face.raycastTarget = true;
  auto& button = face.gameObject().AddComponent<platform::Button>();
  Pomelo::FirstHints* keeper = &hints;
  button.onClick = [keeper] { keeper->Dismiss(); };
  platform::UIText& line = Label(scene, &face.gameObject(), "HintText", {0.5f, 0.5f},
                                 {kBannerSize.x - 130, kBannerSize.y}, {-30, 0}, 34, kBannerInk);
  // The way it goes, said without words.
  Label(scene, &face.gameObject(), "Close", {1.0f, 0.5f}, {80, 80}, {-56, 0}, 48, kCloseInk,
        "\u00D7");
  root->SetActive(false);
  return {*root, line};
}

}  // namespace content
