#include "content/settings_card.h"

#include <utility>

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/button_face.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Over the pause card (200).
constexpr int kSettingsSortingOrder = 210;
constexpr float kCardWidth = 900;
constexpr float kRibbonHeight = 170;
constexpr float kRowPitch = 170;
constexpr float kRowWidth = 780;         // the rows' span across the card
constexpr Vector2 kSwitchSize{170, 84};  // a switch's track
constexpr float kKnobInset = 8;          // between the knob and the track's edge
constexpr Vector2 kVolumeBarSize{460, 40};

const Color kWell{0.87f, 0.89f, 0.97f, 1.0f};
const ButtonLook kStepLook{.size = {110, 100},
                           .face = {0.36f, 0.55f, 0.98f, 1.0f},
                           .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                           .lipHeight = 10,
                           .fontSize = 70};
const ButtonLook kDoneLook{.size = {480, 128},
                           .face = {0.30f, 0.78f, 0.36f, 1.0f},
                           .lip = {0.14f, 0.50f, 0.20f, 1.0f},
                           .lipHeight = 12,
                           .fontSize = 58};

struct Art {
  platform::Sprite panel, particle;
};

// Raised buttons on the card sink under the finger while the game stands.
platform::Button& CardButton(platform::Scene& scene, GameObject* parent, const char* name,
                             const Art& art, Vector2 at, const ButtonLook& look,
                             const char* label) {
  platform::Button& button = RaisedButton(scene, parent, name, art.panel, at, look, label);
  button.clickOnEnter = false;
  if (auto* sink = button.gameObject().GetComponent<ButtonFace>()) sink->runsWhilePaused = true;
  return button;
}

// The row's name on its left, in the ink of the cards.
void RowName(platform::Scene& scene, GameObject* face, const char* name, float y) {
  platform::UIText& text =
      Label(scene, face, "Name", {0.5f, 0.5f}, {kRowWidth, 80}, {0, y}, 46, kInk, name);
  text.alignment = platform::TextAlignment::Left;
}

// A switch at the right end of a row: a track that is one button, its knob
// and the word for its state.
SettingsController::Switch BuildSwitch(platform::Scene& scene, GameObject* face, const Art& art,
                                       const char* name, float y, std::function<void()> flip) {
  const Vector2 at{kRowWidth / 2 - kSwitchSize.x / 2, y};
  SettingsController::Switch s;
  platform::UIImage& track =
      RoundedRect(scene, face, name, art.panel, kSwitchSize, at, Color::White(), kSwitchSize.y / 2);
  auto& button = track.gameObject().AddComponent<platform::Button>();
  button.onClick = std::move(flip);
  s.track = &track;
  const float knob = kSwitchSize.y - 2 * kKnobInset;
  s.knobTravel = kSwitchSize.x / 2 - kKnobInset - knob / 2;
  // The word sits in the middle of the track's part the knob leaves free.
  s.wordShift = (kSwitchSize.x / 2 + knob / 2 - s.knobTravel) / 2;
  s.knob = RoundedRect(scene, &track.gameObject(), "Knob", art.panel, {knob, knob}, {},
                       Color::White(), knob / 2)
               .gameObject()
               .GetComponent<platform::RectTransform>();
  s.word = &Label(scene, &track.gameObject(), "Word", {0.5f, 0.5f},
                  {kSwitchSize.x - knob, kSwitchSize.y}, {}, 36, Color::White());
  return s;
}

// The volume's name and number at `y`, and under them - bar +; returns the y below it.
float BuildVolumeRow(platform::Scene& scene, GameObject* face, const Art& art,
                     SettingsController& settings, float y) {
  SettingsController* s = &settings;
  RowName(scene, face, "Sound volume", y);
  settings.volumeText =
      &Label(scene, face, "Volume", {0.5f, 0.5f}, {200, 80}, {kRowWidth / 2 - 100, y}, 50, kInk);
  settings.volumeText->alignment = platform::TextAlignment::Right;
  y -= kRowPitch * 0.8f;
  CardButton(scene, face, "Quieter", art, {-kRowWidth / 2 + kStepLook.size.x / 2, y}, kStepLook,
             "\u2212")
      .onClick = [s] { s->StepVolume(-SettingsController::kVolumeStep); };
  CardButton(scene, face, "Louder", art, {kRowWidth / 2 - kStepLook.size.x / 2, y}, kStepLook, "+")
      .onClick = [s] { s->StepVolume(SettingsController::kVolumeStep); };
  RoundedRect(scene, face, "VolumeWell", art.panel, kVolumeBarSize + Vector2{16, 16}, {0, y}, kWell,
              (kVolumeBarSize.y + 16) / 2);
  // A plain bar, filled from the left: a rounded picture would be squeezed by the fill.
  auto& fill = UIObject(scene, face, "VolumeBar", {0.5f, 0.5f}, kVolumeBarSize, {0, y})
                   ->AddComponent<platform::UIImage>();
  fill.type = platform::ImageType::Filled;
  settings.volumeFill = &fill;
  return y - kRowPitch;
}

SettingsController& BuildSettingsCard(platform::Scene& scene, const GameAssets& assets) {
  const Art art{assets.sprites.Get(kPanel), assets.sprites.Get(kParticle)};
  GameObject* root = scene.CreateObject("SettingsCanvas");
  auto& canvas = root->AddComponent<platform::Canvas>();
  canvas.sortingOrder = kSettingsSortingOrder;
  canvas.referenceResolution = kMenuReference;
  auto& settings = root->AddComponent<SettingsController>();
  GameObject* card = Panel(scene, root, "SettingsCard");
  settings.card = card;
  GameObject* dim = Panel(scene, card, "Backdrop");
  auto& shade = dim->AddComponent<platform::UIImage>();
  shade.color = kMenuBackdrop;
  shade.raycastTarget = true;

  // Ribbon, the volume (its name, then - bar +), three switches, Done.
  const float height = kRibbonHeight + 28 + 90 + kRowPitch * 4.6f + 150;
  const CardLook look{.size = {kCardWidth, height},
                      .ribbon = kMenuRibbon,
                      .ribbonInk = kMenuRibbonInk,
                      .ribbonHeight = kRibbonHeight,
                      .headlineSize = 84};
  platform::UIText* headline = nullptr;
  GameObject* face = RibbonCard(scene, card, art.panel, art.particle, look, &headline);
  headline->text = "Settings";
  SettingsController* s = &settings;
  float y = BuildVolumeRow(scene, face, art, settings, BelowRibbon(look) - 90);

  struct Row {
    const char* name;
    const char* object;
    SettingsController::Switch* into;
    void (SettingsController::*flip)();
  };
  const Row rows[] = {
      {"Mute", "MuteSwitch", &settings.mute, &SettingsController::ToggleMute},
      {"Colour-blind symbols", "ColourBlindSwitch", &settings.colourBlind,
       &SettingsController::ToggleColourBlind},
      {"Reduced motion", "ReducedMotionSwitch", &settings.reducedMotion,
       &SettingsController::ToggleReducedMotion},
  };
  for (const Row& row : rows) {
    RowName(scene, face, row.name, y);
    auto flip = row.flip;
    *row.into = BuildSwitch(scene, face, art, row.object, y, [s, flip] { (s->*flip)(); });
    y -= kRowPitch;
  }

  platform::Button& done =
      CardButton(scene, face, "DoneButton", art, {0, -height / 2 + 120}, kDoneLook, "Done");
  done.clickOnEnter = true;
  done.onClick = [s] { s->Close(); };
  card->SetActive(false);
  return settings;
}

}  // namespace

SettingsController& ShowSettingsCard(platform::Scene& scene, const GameAssets& assets,
                                     std::function<void()> onChanged,
                                     std::function<void()> onClose) {
  auto* settings = scene.FindObjectOfType<SettingsController>(true);
  if (!settings) {
    platform::Scene::BuildScope scope(scene);
    settings = &BuildSettingsCard(scene, assets);
  }
  settings->Open(std::move(onChanged), std::move(onClose));
  return *settings;
}

}  // namespace content
