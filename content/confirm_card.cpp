/*
 * Builds a two-button question card in one pass and hands back the Confirmation that drives it.
 * The canvas root carries that Confirmation; backdrop, ribbon card and buttons hang from a child
 * card object. The builder stores pointers to the card and its texts in the Confirmation, and each
 * button's click calls back into it, so all of them share its lifetime in the scene.
 */
#include "content/confirm_card.h"

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "shell/button_face.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;

// Over the pause card (200) and the settings card (210).
constexpr int kConfirmSortingOrder = 300;
constexpr float kCardWidth = 900;
constexpr float kCardHeight = 480;
constexpr float kRibbonHeight = 150;
// Half the spacing of the button centres: at 370 wide, each button runs from 20 to 390 off the
// middle, leaving a 40 gap between them and 60 to the card's edge.
constexpr float kButtonX = 205;
constexpr float kButtonFromBottom = 105;

const Color kQuietInk{0.42f, 0.47f, 0.64f, 1.0f};
const ButtonLook kStayLook{.size = {370, 140},
                           .face = {0.30f, 0.78f, 0.36f, 1.0f},
                           .lip = {0.14f, 0.50f, 0.20f, 1.0f},
                           .lipHeight = 12,
                           .fontSize = 60};
const ButtonLook kGoLook{.size = {370, 140},
                         .face = {0.91f, 0.33f, 0.38f, 1.0f},
                         .lip = {0.52f, 0.10f, 0.16f, 1.0f},
                         .lipHeight = 12,
                         .fontSize = 60};

}  // namespace

Confirmation& BuildConfirmCard(platform::Scene& scene, const GameAssets& assets) {
  const platform::Sprite panel = assets.sprites.Get(kPanel);
  GameObject* root = scene.CreateObject("ConfirmCanvas");
  auto& canvas = root->AddComponent<platform::Canvas>();
  canvas.sortingOrder = kConfirmSortingOrder;
  canvas.referenceResolution = kMenuReference;
  auto& confirm = root->AddComponent<Confirmation>();
  GameObject* card = Panel(scene, root, "ConfirmCard");
  confirm.card = card;
  GameObject* dim = Panel(scene, card, "Backdrop");
  auto& shade = dim->AddComponent<platform::UIImage>();
  shade.color = kMenuBackdrop;
  shade.raycastTarget = true;

  const CardLook look{.size = {kCardWidth, kCardHeight},
                      .ribbon = kMenuRibbon,
                      .ribbonInk = kMenuRibbonInk,
                      .ribbonHeight = kRibbonHeight,
                      .headlineSize = 70};
  GameObject* face =
      RibbonCard(scene, card, panel, assets.sprites.Get(kParticle), look, &confirm.questionText);
  confirm.detailText = &Label(scene, face, "Detail", {0.5f, 0.5f}, {kCardWidth - 80, 70},
                              {0, BelowRibbon(look) - 62}, 40, kQuietInk);

  // The click handlers copy this pointer, so they don't depend on this function's locals once it
  // has returned.
  Confirmation* answer = &confirm;
  // Measured from the card's centre: -240 + 105 = -135.
  const float buttonsY = -kCardHeight / 2 + kButtonFromBottom;
  platform::Button& go =
      RaisedButton(scene, face, "GoButton", panel, {-kButtonX, buttonsY}, kGoLook, "");
  go.clickOnEnter = false;
  go.onClick = [answer] { answer->Go(); };
  // This label is created empty; the Confirmation keeps a pointer to it so the wording can be
  // filled in later.
  confirm.goText = go.gameObject().GetComponentInChildren<platform::UIText>(true);
  platform::Button& stay =
      RaisedButton(scene, face, "StayButton", panel, {kButtonX, buttonsY}, kStayLook, "Stay");
  stay.onClick = [answer] { answer->Stay(); };
  for (platform::Button* b : {&go, &stay}) {
    // The faces sink under the finger over a paused game too.
    if (auto* sink = b->gameObject().GetComponent<ButtonFace>()) sink->runsWhilePaused = true;
  }
  // Only the card is switched off, after everything is wired; the root holding the Confirmation
  // stays active.
  card->SetActive(false);
  return confirm;
}

}  // namespace content
