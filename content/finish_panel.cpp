#include "content/finish_panel.h"

#include <cstddef>

#include "content/effect_templates.h"
#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "shell/star.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Reference pixels: the cards are centred on the screen and fit the narrowest
// canvas (1080 across) with a margin; taller screens only add room around them.
constexpr Vector2 kWinCardSize{880, 1160};
constexpr Vector2 kFailCardSize{880, 820};
// Used here just to place the content below the ribbon; Card passes on the ribbon's height but not
// this inset, so changing it moves the texts and stars, not the ribbon.
constexpr float kRibbonInset = 28;
constexpr float kRibbonHeight = 250;
constexpr float kButtonFromBottom = 150;

// The stars: the middle one larger and higher, as on a podium; room between
// them for the pop to 1.3 times their size.
struct StarPlace {
  Vector2 position;
  float size;
};
// Left to right, relative to the star group's centre. BuildWinCard indexes this by the
// controller's star slots, so it needs at least as many entries as `hud.stars`.
constexpr StarPlace kStarPlaces[] = {{{-245, -20}, 190}, {{0, 22}, 236}, {{245, -20}, 190}};

const Color kBackdrop{0.02f, 0.03f, 0.10f, 0.62f};
const Color kQuietInk{0.42f, 0.47f, 0.64f, 1.0f};
const Color kStarWell{0.87f, 0.89f, 0.97f, 1.0f};
const Color kNewBestInk{0.86f, 0.46f, 0.02f, 1.0f};
const Color kWinRibbon{1.0f, 0.63f, 0.16f, 1.0f};
const Color kWinRibbonInk{0.62f, 0.30f, 0.02f, 1.0f};
const Color kFailRibbon{0.91f, 0.33f, 0.38f, 1.0f};
const Color kFailRibbonInk{0.52f, 0.10f, 0.16f, 1.0f};
const ButtonLook kNextLook{.face = {0.30f, 0.78f, 0.36f, 1.0f}, .lip = {0.14f, 0.50f, 0.20f, 1.0f}};
const ButtonLook kRetryLook{.face = {1.0f, 0.58f, 0.20f, 1.0f}, .lip = {0.74f, 0.36f, 0.06f, 1.0f}};
const ButtonLook kLevelsLook{.size = {420, 130},
                             .face = {0.36f, 0.55f, 0.98f, 1.0f},
                             .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                             .lipHeight = 12,
                             .fontSize = 56};
// Two buttons side by side on a card, a gap between them.
constexpr float kPairedButtonX = 200;
ButtonLook Paired(ButtonLook look) {
  look.size = {380, 168};
  look.fontSize = 64;
  return look;
}
// The way to the level map hangs below a card, clear of it.
constexpr float kLevelsBelowCard = 140;

struct Art {
  platform::Sprite panel, particle, starBlue, starYellow;
};

// `headline` is an out parameter: the callers pass the address of a controller field, so the win
// and fail headlines end up in different fields.
GameObject* Card(platform::Scene& scene, GameObject* parent, const Art& art, Vector2 size,
                 Color ribbon, Color ribbonInk, platform::UIText** headline) {
  const CardLook look{
      .size = size, .ribbon = ribbon, .ribbonInk = ribbonInk, .ribbonHeight = kRibbonHeight};
  return RibbonCard(scene, parent, art.panel, art.particle, look, headline);
}

// The way to the level map under a card; Enter stays with the card's own button.
void LevelsButton(platform::Scene& scene, GameObject* card, const Art& art, float cardBottom) {
  platform::Button& levels =
      RaisedButton(scene, card, "LevelsButton", art.panel, {0, cardBottom - kLevelsBelowCard},
                   kLevelsLook, "Levels");
  levels.clickOnEnter = false;
  // The handler runs long after this function returns, so it keeps a pointer to the scene, which
  // must still be alive when the button is tapped.
  platform::Scene* from = &scene;
  levels.onClick = [from] { OpenLevelMap(*from); };
}

void BuildWinCard(platform::Scene& scene, GameObject* win, FinishCards& cards,
                  CanvasController& hud, EventManager& hub, const Art& art) {
  GameObject* card =
      Card(scene, win, art, kWinCardSize, kWinRibbon, kWinRibbonInk, &cards.completedHeadline);
  const float top = kWinCardSize.y / 2;
  const float bottom = -kWinCardSize.y / 2;

  // A soft well behind the stars, so the unlit ones read as empty places.
  const float starsY = top - kRibbonInset - kRibbonHeight - 190;
  RoundedRect(scene, card, "StarWell", art.panel, {760, 250}, {0, starsY - 10}, kStarWell, 60);
  GameObject* group = UIObject(scene, card, "StarGroup", {0.5f, 0.5f}, {820, 320}, {0, starsY});
  for (std::size_t i = 0; i < cards.stars.size(); ++i) {
    const StarPlace& place = kStarPlaces[i];
    GameObject* o =
        UIObject(scene, group, "Star", {0.5f, 0.5f}, {place.size, place.size}, place.position);
    auto& image = o->AddComponent<platform::UIImage>();
    image.sprite = art.starBlue;
    image.preserveAspect = true;
    auto& star = o->AddComponent<Star>();
    star.blueSprite = art.starBlue;
    star.yellowSprite = art.starYellow;
    cards.stars[i] = &star;
  }
  group->SetActive(false);
  cards.starGroup = group;
  cards.hasStars = true;
  cards.hasAccuracySlider = false;  // nothing measures accuracy yet

  const float timeY = starsY - 230;
  cards.finishTime =
      &Label(scene, card, "FinishTime", {0.5f, 0.5f}, {780, 80}, {0, timeY}, 60, kInk);
  // Empty but on a replay faster than the best kept: then it says so, with the old time.
  cards.newBest =
      &Label(scene, card, "NewBest", {0.5f, 0.5f}, {780, 60}, {0, timeY - 70}, 46, kNewBestInk);
  cards.nextStar =
      &Label(scene, card, "NextStar", {0.5f, 0.5f}, {780, 60}, {0, timeY - 140}, 42, kQuietInk);

  // Replay beside Next, which keeps Enter.
  const float buttonsY = bottom + kButtonFromBottom;
  platform::Button& replay =
      RaisedButton(scene, card, "ReplayButton", art.panel, {-kPairedButtonX, buttonsY},
                   Paired(kRetryLook), "Replay");
  replay.clickOnEnter = false;
  CanvasController* keeper = &hud;
  replay.onClick = [keeper] { keeper->ReplayLevel(); };
  platform::Button& next = RaisedButton(scene, card, "NextButton", art.panel,
                                        {kPairedButtonX, buttonsY}, Paired(kNextLook), "Next");
  EventManager* presses = &hub;
  next.onClick = [presses] { presses->ClickNextButton(); };
  LevelsButton(scene, card, art, bottom);
}

void BuildFailCard(platform::Scene& scene, GameObject* fail, FinishCards& cards, EventManager& hub,
                   const Art& art) {
  GameObject* card =
      Card(scene, fail, art, kFailCardSize, kFailRibbon, kFailRibbonInk, &cards.failedHeadline);
  const float top = kFailCardSize.y / 2;
  const float bottom = -kFailCardSize.y / 2;
  const float reasonY = top - kRibbonInset - kRibbonHeight - 110;
  cards.lossReason =
      &Label(scene, card, "LossReason", {0.5f, 0.5f}, {800, 80}, {0, reasonY}, 54, kInk);
  Label(scene, card, "Hint", {0.5f, 0.5f}, {800, 60}, {0, reasonY - 72}, 36, kQuietInk,
        "Join three of a colour to make room");
  platform::Button& retry = RaisedButton(scene, card, "RestartButton", art.panel,
                                         {0, bottom + kButtonFromBottom}, kRetryLook, "Try again");
  EventManager* presses = &hub;
  retry.onClick = [presses] { presses->ClickRestartButton(); };
  LevelsButton(scene, card, art, bottom);
}

}  // namespace

void BuildFinishPanel(platform::Scene& scene, GameObject* root, CanvasController& hud,
                      EventManager& hub, const GameAssets& assets) {
  const Art art{assets.sprites.Get(kPanel), assets.sprites.Get(kParticle),
                assets.sprites.Get(kStarEmpty), assets.sprites.Get(kStarYellow)};
  GameObject* finish = Panel(scene, root, "FinishPanel");
  FinishCards cards{.panel = finish};
  // Over the whole screen, and catching every tap: the board under the
  // finish screen takes none.
  GameObject* dim = Panel(scene, finish, "Backdrop");
  auto& shade = dim->AddComponent<platform::UIImage>();
  shade.color = kBackdrop;
  shade.raycastTarget = true;

  cards.win = Panel(scene, finish, "WinPanel");
  BuildWinCard(scene, cards.win, cards, hud, hub, art);
  cards.fail = Panel(scene, finish, "FailPanel");
  BuildFailCard(scene, cards.fail, cards, hub, art);
  cards.win->SetActive(false);
  cards.fail->SetActive(false);
  finish->SetActive(false);
  cards.confetti = WinConfettiTemplate(assets);
  cards.reducedConfetti = WinConfettiTemplate(assets, true);
  hud.SetFinishCards(cards);
}

}  // namespace content
