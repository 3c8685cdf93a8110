/*
 * Builds the pause menu as a table of buttons laid out in one column, with a callback for each.
 * The PauseController made here holds the cards, and most buttons only forward to it; Levels and
 * Settings go to the scene instead. Settings swaps cards: it hides this one, opens its own and
 * brings this one back on closing. The callbacks run long after the build, so they hold pointers
 * to the controller, scene, assets and hub, which must all still be alive at a press.
 */
#include "content/pause_card.h"

#include <functional>
#include <vector>

#include "content/hud_parts.h"
#include "content/settings_card.h"
#include "content/sprite_atlas.h"
#include "content/start_card.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "shell/button_face.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "shell/settings_controller.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Over the HUD (10), the finish cards (100) and the start card.
constexpr int kPauseSortingOrder = 200;
constexpr float kCardWidth = 820;
constexpr float kRibbonHeight = 170;
constexpr float kFirstButtonGap = 110;  // from the ribbon to the first button's middle
// Button middles stand this far apart; with faces 128 high that leaves 36 between neighbours.
constexpr float kButtonPitch = 164;
constexpr float kBottomMargin = 100;  // from the last button's middle to the card's edge

ButtonLook Look(Color face, Color lip) {
  return {.size = {600, 128}, .face = face, .lip = lip, .lipHeight = 12, .fontSize = 58};
}

// One button of the card's column, top to bottom.
struct PauseButton {
  const char* name;
  const char* label;
  ButtonLook look;
  std::function<void()> press;
};

}  // namespace

PauseController& BuildPauseCard(platform::Scene& scene, const GameAssets& assets, bool startCard,
                                const Pomelo::BoardPort& board, CanvasController& hud,
                                EventManager& hub, const Pomelo::ThemeContainer& theme) {
  const platform::Sprite panel = assets.sprites.Get(kPanel);
  const platform::Sprite particle = assets.sprites.Get(kParticle);
  GameObject* root = scene.CreateObject("PauseCanvas");
  auto& canvas = root->AddComponent<platform::Canvas>();
  canvas.sortingOrder = kPauseSortingOrder;
  canvas.referenceResolution = kMenuReference;
  auto& pause = root->AddComponent<PauseController>(hud, hub);
  // The start card gets the same canvas root and is built ahead of the pause card, which therefore
  // comes later under that root.
  if (startCard) {
    pause.startCard = BuildStartCard(scene, root, assets, pause, board, hud, theme);
    pause.hasStartCard = true;
  }

  GameObject* card = Panel(scene, root, "PauseCard");
  pause.pauseCard = card;
  // A child of the card, so it shows and hides with it and catches no taps while the game runs.
  GameObject* dim = Panel(scene, card, "Backdrop");
  auto& shade = dim->AddComponent<platform::UIImage>();
  shade.color = kMenuBackdrop;
  shade.raycastTarget = true;

  PauseController* p = &pause;
  platform::Scene* in = &scene;
  const GameAssets* art = &assets;
  // The order here is the order on screen, and the first entry is the one Enter presses. The
  // card's height follows the number of entries.
  const std::vector<PauseButton> buttons = {
      {"ResumeButton", "Resume", Look({0.30f, 0.78f, 0.36f, 1}, {0.14f, 0.50f, 0.20f, 1}),
       [p] { p->Resume(); }},
      {"RestartButton", "Restart level", Look({1.0f, 0.58f, 0.20f, 1}, {0.74f, 0.36f, 0.06f, 1}),
       [p] { p->RestartLevel(); }},
      {"HowToPlayButton", "How to play", Look({0.36f, 0.55f, 0.98f, 1}, {0.18f, 0.30f, 0.70f, 1}),
       [p] { p->ShowHowToPlay(); }},
      {"LevelMapButton", "Levels", Look({0.60f, 0.45f, 0.92f, 1}, {0.36f, 0.24f, 0.66f, 1}),
       [in] { OpenLevelMap(*in); }},
      {"SettingsButton", "Settings", Look({0.36f, 0.55f, 0.98f, 1}, {0.18f, 0.30f, 0.70f, 1}),
       [p, in, art, h = &hub] {
         // The settings card takes the pause card's place, and gives it back.
         if (p->pauseCard) p->pauseCard->SetActive(false);
         ShowSettingsCard(
             *in, *art, [h] { h->PrefsChanged(); },
             [p] {
               // Checked when the settings close: if the pause has ended by then, the card stays
               // hidden.
               if (p->isPaused() && p->pauseCard) p->pauseCard->SetActive(true);
             });
       }},
      {"QuitButton", "Quit", Look({0.91f, 0.33f, 0.38f, 1}, {0.52f, 0.10f, 0.16f, 1}),
       [p] { p->Quit(); }},
  };
  // Six buttons have five gaps between them: 170 + 28 + 110 + 164 * 5 + 100 = 1228.
  const float height = kRibbonHeight + 28 + kFirstButtonGap +
                       kButtonPitch * static_cast<float>(buttons.size() - 1) + kBottomMargin;
  const CardLook look{.size = {kCardWidth, height},
                      .ribbon = kMenuRibbon,
                      .ribbonInk = kMenuRibbonInk,
                      .ribbonHeight = kRibbonHeight,
                      .headlineSize = 84};
  platform::UIText* headline = nullptr;
  GameObject* face = RibbonCard(scene, card, panel, particle, look, &headline);
  headline->text = "Paused";
  float y = BelowRibbon(look) - kFirstButtonGap;
  for (const PauseButton& b : buttons) {
    platform::Button& button = RaisedButton(scene, face, b.name, panel, {0, y}, b.look, b.label);
    // Compares addresses, so `b` must stay a reference into the vector; a copy would never match
    // the first entry.
    button.clickOnEnter = &b == &buttons.front();
    // Copies the callback, since the table is gone once this function returns.
    button.onClick = b.press;
    // The face sinks under the finger while the game stands.
    if (auto* sink = button.gameObject().GetComponent<ButtonFace>()) sink->runsWhilePaused = true;
    y -= kButtonPitch;
  }
  // Tells the caller whether a card on top was closed. The settings card is built on its first
  // showing, so there may be no controller to find yet.
  pause.closeCardOver = [in] {
    auto* settings = in->FindObjectOfType<SettingsController>(true);
    if (!settings || !settings->isOpen()) return false;
    settings->Close();
    return true;
  };
  card->SetActive(false);
  return pause;
}

}  // namespace content
