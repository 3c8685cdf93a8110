#include "content/settings_card.h"

#include <functional>
#include <string>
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
// Rows of buttons stand a fingertip apart even on a landscape phone, where the card fills the
// screen's height (44 points are about 160 reference pixels there); a row's name sits closer
// over its own buttons.
constexpr float kRowPitch = 165;
constexpr float kNameToButtons = 104;    // a volume's name line to its - bar +
constexpr float kButtonsToName = 112;    // the sound's - bar + to the music's name line
constexpr float kFirstRow = 66;          // under the ribbon
constexpr float kDoneLift = 108;         // Done's middle above the card's bottom edge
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

// Looked up once for each build and handed down by reference; the panel sprite draws every rounded
// shape here, while the particle goes only to RibbonCard.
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
  // The label is as wide as the whole row and centred on the card, so left alignment starts the
  // text at x = -390, level with the left edge of the minus button.
  platform::UIText& text =
      Label(scene, face, "Name", {0.5f, 0.5f}, {kRowWidth, 80}, {0, y}, 46, kInk, name);
  text.alignment = platform::TextAlignment::Left;
}

// The right end of a row, where a switch's middle goes.
constexpr float kSwitchX = kRowWidth / 2 - kSwitchSize.x / 2;
// The music's switch, just after the row's name: over the bar below it, clear of its buttons.
constexpr float kMusicSwitchX = -kRowWidth / 2 + 170 + kSwitchSize.x / 2;

// A switch on a row, its middle at `x`: a track that is one button, its knob
// and the word for its state.
SettingsController::Switch BuildSwitch(platform::Scene& scene, GameObject* face, const Art& art,
                                       const char* name, float x, float y,
                                       std::function<void()> flip) {
  const Vector2 at{x, y};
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

// A volume's - bar + at `y`; `name` prefixes its objects ("Volume": VolumeWell, VolumeBar,
// VolumeQuieter, VolumeLouder). Returns the bar, filled from the left as far as the volume.
platform::UIImage& VolumeRow(platform::Scene& scene, GameObject* face, const Art& art,
                             const std::string& name, float y,
                             const std::function<void(int)>& step) {
  CardButton(scene, face, (name + "Quieter").c_str(), art,
             {-kRowWidth / 2 + kStepLook.size.x / 2, y}, kStepLook, "\u2212")
      .onClick = [step] { step(-SettingsController::kVolumeStep); };
  CardButton(scene, face, (name + "Louder").c_str(), art, {kRowWidth / 2 - kStepLook.size.x / 2, y},
             kStepLook, "+")
      .onClick = [step] { step(SettingsController::kVolumeStep); };
  RoundedRect(scene, face, (name + "Well").c_str(), art.panel, kVolumeBarSize + Vector2{16, 16},
              {0, y}, kWell, (kVolumeBarSize.y + 16) / 2);
  // A plain bar, filled from the left: a rounded picture would be squeezed by the fill.
  auto& fill = UIObject(scene, face, (name + "Bar").c_str(), {0.5f, 0.5f}, kVolumeBarSize, {0, y})
                   ->AddComponent<platform::UIImage>();
  fill.type = platform::ImageType::Filled;
  return fill;
}

// The sound's volume (its name, then - bar +) and the music's (its name and switch beside it,
// its volume at the end, then - bar +), from `y` down; returns where the next row goes.
float BuildVolumeRows(platform::Scene& scene, GameObject* face, const Art& art,
                      SettingsController& settings, float y) {
  SettingsController* s = &settings;
  RowName(scene, face, "Sound volume", y);
  settings.volumeText =
      &Label(scene, face, "Volume", {0.5f, 0.5f}, {200, 80}, {kRowWidth / 2 - 100, y}, 50, kInk);
  settings.volumeText->alignment = platform::TextAlignment::Right;
  y -= kNameToButtons;
  settings.volumeFill =
      &VolumeRow(scene, face, art, "Volume", y, [s](int delta) { s->StepVolume(delta); });
  y -= kButtonsToName;

  RowName(scene, face, "Music", y);
  settings.music =
      BuildSwitch(scene, face, art, "MusicSwitch", kMusicSwitchX, y, [s] { s->ToggleMusic(); });
  settings.musicText = &Label(scene, face, "MusicVolumeText", {0.5f, 0.5f}, {200, 80},
                              {kRowWidth / 2 - 100, y}, 50, kInk);
  settings.musicText->alignment = platform::TextAlignment::Right;
  y -= kNameToButtons;
  settings.musicFill =
      &VolumeRow(scene, face, art, "MusicVolume", y, [s](int delta) { s->StepMusicVolume(delta); });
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

  // Ribbon, the two volumes, three switches, Done.
  const float height = kRibbonHeight + 28 + kFirstRow + 2 * kNameToButtons + kButtonsToName +
                       kRowPitch * 4 + kDoneLift;
  const CardLook look{.size = {kCardWidth, height},
                      .ribbon = kMenuRibbon,
                      .ribbonInk = kMenuRibbonInk,
                      .ribbonHeight = kRibbonHeight,
                      .headlineSize = 84};
  platform::UIText* headline = nullptr;
  GameObject* face = RibbonCard(scene, card, art.panel, art.particle, look, &headline);
  headline->text = "Settings";
  SettingsController* s = &settings;
  float y = BelowRibbon(look) - kFirstRow;

  y = BuildVolumeRows(scene, face, art, settings, y);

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
    *row.into = BuildSwitch(scene, face, art, row.object, kSwitchX, y, [s, flip] { (s->*flip)(); });
    y -= kRowPitch;
  }

  platform::Button& done =
      CardButton(scene, face, "DoneButton", art, {0, -height / 2 + kDoneLift}, kDoneLook, "Done");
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
