#include "content/tutorial_overlays.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/fading_text.h"
#include "shell/panel_switch.h"
#include "shell/picture_motion.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Everything on a page is placed from the card's middle, with 540 above and below. Downwards come
// the title around 390, the picture from 320 to -120, the words from -120 to -340 and the buttons
// from -380 to -500, so a taller picture or text needs the others moved.
constexpr Vector2 kCardSize{900, 1080};
constexpr float kCardRadius = 56;
constexpr Vector2 kPictureSize{760, 440};
constexpr float kPictureY = 100;
constexpr float kWordsY = -230;
constexpr float kNavY = -440;

const Color kBackdrop{0.02f, 0.03f, 0.10f, 0.72f};
const Color kPictureWell{0.13f, 0.18f, 0.36f, 1.0f};
const Color kTitleInk{0.30f, 0.36f, 0.62f, 1.0f};
const Color kHint{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCalm{0.30f, 0.55f, 1.0f, 1.0f};
const Color kDanger{1.0f, 0.35f, 0.38f, 1.0f};
const ButtonLook kNavLook{.size = {300, 120},
                          .face = {0.36f, 0.55f, 0.98f, 1.0f},
                          .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                          .lipHeight = 12,
                          .fontSize = 54};

// A short-lived view of the sprite sheet for the builders below. It holds a reference, so the
// sheet must outlive it.
struct Art {
  const platform::SpriteSheet& sheet;
  platform::Sprite Get(std::string_view name) const { return sheet.Get(name); }
};

// Places one sprite around the parent's middle. The aspect is preserved, so `size` is a box to fit
// the sprite in and does not stretch it.
platform::UIImage& Picture(platform::Scene& scene, GameObject* parent, const Art& art,
                           std::string_view sprite, Vector2 size, Vector2 at,
                           Color tint = Color::White()) {
  GameObject* o = UIObject(scene, parent, "Sprite", {0.5f, 0.5f}, size, at);
  auto& image = o->AddComponent<platform::UIImage>();
  image.sprite = art.Get(sprite);
  image.preserveAspect = true;
  image.color = tint;
  return image;
}

platform::UIImage& Bead(platform::Scene& scene, GameObject* parent, const Art& art,
                        std::size_t color, Vector2 at, float size = 100) {
  return Picture(scene, parent, art, kBeadColorSprites[color], {size, size}, at);
}

using Pose = PictureMotion::Pose;

// Sets `part` moving round `poses` every `period` seconds, `delay` after its page shows.
void Animate(platform::UIImage& part, float period, std::vector<Pose> poses, float delay = 0) {
  auto& motion = part.gameObject().AddComponent<PictureMotion>();
  motion.period = period;
  motion.poses = std::move(poses);
  motion.delay = delay;
}

// At 108 wide on the 110 pitch of Tiles, neighbouring tiles keep a gap of 2.
void Tile(platform::Scene& scene, GameObject* parent, const Art& art, Vector2 at) {
  Picture(scene, parent, art, kCell, {108, 108}, at, {0.32f, 0.40f, 0.66f, 1});
}

// A grid of cell tiles, its bottom-left tile at `origin`, 110 apart.
void Tiles(platform::Scene& scene, GameObject* parent, const Art& art, int columns, int rows,
           Vector2 origin) {
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      Tile(scene, parent, art,
           origin + Vector2{110.0f * static_cast<float>(c), 110.0f * static_cast<float>(r)});
    }
  }
}

// Page 1: a column with its arrow, a bead coming down it and the hand under it. Moving, the
// hand taps, the bead appears under the arrow and falls to the column's floor, and goes.
void DropPicture(platform::Scene& scene, GameObject* well, const Art& art) {
  Tiles(scene, well, art, 3, 3, {-110.0f, -125.0f});
  Bead(scene, well, art, 1, {-110, -125});
  Bead(scene, well, art, 4, {110, -125});
  Picture(scene, well, art, kArrow, {80, 60}, {0, 185});
  // At rest under the arrow, where the still picture has it.
  Animate(Bead(scene, well, art, 2, {0, 105}), 2.4f,
          {{.at = 0, .shift = {0, 40}, .alpha = 0},
           {.at = 0.35f, .shift = {0, 40}, .alpha = 0},
           {.at = 0.5f, .shift = {0, 20}},
           {.at = 1.1f, .shift = {0, -230}},
           {.at = 1.2f, .shift = {0, -222}},
           {.at = 1.3f, .shift = {0, -230}},
           {.at = 2.0f, .shift = {0, -230}},
           {.at = 2.2f, .shift = {0, -230}, .alpha = 0}});
  Animate(
      Picture(scene, well, art, kHand, {110, 150}, {230, -150}), 2.4f,
      {{.at = 0}, {.at = 0.15f, .shift = {-6, 8}, .scale = 0.88f}, {.at = 0.35f}, {.at = 2.4f}});
}

// Page 2: a burst of three, one of them on a diagonal, beside the bead that set it off.
// Moving, the dropped bead lands on the diagonal, the three swell and burst one after another
// in a flash, and come back.
void BurstPicture(platform::Scene& scene, GameObject* well, const Art& art) {
  constexpr float kLoop = 2.8f;
  Tiles(scene, well, art, 4, 3, {-165.0f, -110.0f});
  Animate(Picture(scene, well, art, kParticle, {420, 300}, {-40, -40}, {1.0f, 0.85f, 0.4f, 0.8f}),
          kLoop,
          {{.at = 0, .scale = 0.6f, .alpha = 0},
           {.at = 0.95f, .scale = 0.6f, .alpha = 0},
           {.at = 1.15f, .scale = 1.1f, .alpha = 1},
           {.at = 1.8f, .scale = 1.2f, .alpha = 0}});
  // Each bead of the group: whole, swelling, gone at its turn (0.07 s apart, as on the board),
  // back as the loop ends.
  const auto burst = [&](platform::UIImage& bead, int place) {
    const float turn = 0.07f * static_cast<float>(place);
    Animate(bead, kLoop,
            {{.at = 0},
             {.at = 0.8f + turn},
             {.at = 0.95f + turn, .scale = 1.18f},
             {.at = 1.1f + turn, .scale = 0.2f, .alpha = 0},
             {.at = 2.3f, .scale = 0.2f, .alpha = 0},
             {.at = 2.6f}});
  };
  burst(Bead(scene, well, art, 3, {-165, -110}), 2);
  burst(Bead(scene, well, art, 3, {-55, -110}), 1);
  platform::UIImage& dropped = Bead(scene, well, art, 3, {55, 0});
  Animate(dropped, kLoop,
          {{.at = 0, .shift = {0, 110}, .alpha = 0},
           {.at = 0.2f, .shift = {0, 110}},
           {.at = 0.6f},
           {.at = 0.8f},
           {.at = 0.95f, .scale = 1.18f},
           {.at = 1.1f, .scale = 0.2f, .alpha = 0},
           {.at = 2.6f, .shift = {0, 110}, .alpha = 0}});
  Bead(scene, well, art, 0, {165, -110});
  Bead(scene, well, art, 5, {55, -110});
  Picture(scene, well, art, kArrow, {70, 52}, {55, 150});
}

// Page 3: two goal counters and the rainbow counter that any colour feeds.
void GoalsPicture(platform::Scene& scene, GameObject* well, const Art& art) {
  const std::array<std::string_view, 3> goals = {kBeadBlue, kBeadPink, kBeadColorful};
  const std::array<const char*, 3> counts = {"5", "0", "12"};
  for (std::size_t i = 0; i < goals.size(); ++i) {
    const float x = -230.0f + 230.0f * static_cast<float>(i);
    Picture(scene, well, art, goals[i], {130, 130}, {x, 70});
    if (i == 1) {
      Picture(scene, well, art, kCheck, {80, 80}, {x + 50, 30});
    } else {
      Label(scene, well, "Count", {0.5f, 0.5f}, {200, 70}, {x, -40}, 56, Color::White(), counts[i]);
    }
  }
  // Moving, the beads of every colour fly up into the rainbow counter one after another.
  const Vector2 rainbow{230, 70};
  for (std::size_t c = 0; c < 5; ++c) {
    const Vector2 at{-220.0f + 110.0f * static_cast<float>(c), -160};
    const Vector2 to = rainbow - at;
    Animate(Bead(scene, well, art, c, at, 70), 3.0f,
            {{.at = 0},
             {.at = 0.3f},
             {.at = 0.75f, .shift = to * 0.85f, .scale = 0.7f},
             {.at = 0.9f, .shift = to, .scale = 0.4f, .alpha = 0},
             {.at = 2.4f, .shift = to, .scale = 0.4f, .alpha = 0},
             {.at = 2.41f, .scale = 0.5f, .alpha = 0}},
            0.25f * static_cast<float>(c));
  }
}

// Page 4: a row pushed up under the board, and the red line over the column it filled to the
// top, as the board marks the column that is about to lose. Moving, the new row grows in under
// the board and pushes every bead up a little, again and again, and the red line throbs.
void RisePicture(platform::Scene& scene, GameObject* well, const Art& art) {
  constexpr float kLoop = 2.4f;
  // The push: every bead of the board rises a little as the new row comes in, and settles.
  const std::vector<Pose> push = {
      {.at = 0}, {.at = 0.9f}, {.at = 1.15f, .shift = {0, 16}}, {.at = 1.6f}};
  Tiles(scene, well, art, 4, 3, {-165.0f, -80.0f});
  // Stretched to the column's width and drawn a little thick: small, it must still read as the
  // board's red line.
  platform::UIImage& line = Picture(scene, well, art, kRedLine, {116, 24}, {-165, 200});
  line.preserveAspect = false;
  Animate(line, 1.2f, {{.at = 0}, {.at = 0.6f, .alpha = 0.45f}});
  const std::array<std::size_t, 4> bottom = {0, 2, 6, 4};
  const std::array<std::size_t, 4> middle = {5, 1, 3, 0};
  for (std::size_t c = 0; c < 4; ++c) {
    const float x = -165.0f + 110.0f * static_cast<float>(c);
    Animate(Bead(scene, well, art, middle[c], {x, 30}), kLoop, push);
    Animate(Bead(scene, well, art, bottom[c], {x, -80}), kLoop, push);
    Animate(Bead(scene, well, art, (c + 2) % 7, {x, -178}, 76), kLoop,
            {{.at = 0, .scale = 0.3f, .alpha = 0},
             {.at = 0.25f, .scale = 0.3f, .alpha = 0},
             {.at = 0.9f},
             {.at = 1.15f, .shift = {0, 16}},
             {.at = 1.6f},
             {.at = 2.1f},
             {.at = 2.4f, .scale = 0.3f, .alpha = 0}});
  }
  Animate(Bead(scene, well, art, 6, {-165, 140}), kLoop, push);
  platform::UIText& up =
      Label(scene, well, "Up", {0.5f, 0.5f}, {100, 100}, {300, -150}, 80, Color::White(), "\u25B2");
  auto& rise = up.gameObject().AddComponent<PictureMotion>();
  rise.period = kLoop;
  rise.poses = {{.at = 0}, {.at = 0.9f}, {.at = 1.15f, .shift = {0, 24}}, {.at = 1.6f}};
}

// One page's text and the function that draws its picture into the well it is given. The words
// carry their own line breaks, chosen for the width of the box.
struct Page {
  const char* title;
  const char* words;
  void (*picture)(platform::Scene&, GameObject*, const Art&);
};
// The pages appear in this order. Their number is also fixed in the panel and button arrays, the
// table of switch methods, the "/ 4" text and the PanelSwitch fields, so a page added here needs
// all of those changed.
constexpr std::array<Page, 4> kPages = {{
    {"Drop", "Tap a column to drop\nthe next bead into it", DropPicture},
    {"Burst", "Three or more connected to the\ndropped bead burst.\nDiagonals count too",
     BurstPicture},
    {"Goals", "Meet every goal. The rainbow\ncounter takes beads of any colour", GoalsPicture},
    {"Watch the top",
     "A turn that bursts nothing\npushes a row up. A full column,\nor a board one row from the "
     "top,\nloses the level",
     RisePicture},
}};

// Page `i` of the how-to-play on `card`, and its Back and Next under it, which turn `pages`.
struct HowToPlayPage {
  GameObject* page;
  GameObject* buttons;
};
HowToPlayPage BuildHowToPlayPage(platform::Scene& scene, GameObject* card, const Art& art,
                                 PanelSwitch& pages, std::size_t i) {
  GameObject* page = Panel(scene, card, "Page");
  Label(scene, page, "Title", {0.5f, 0.5f}, {800, 90}, {0, kCardSize.y / 2 - 150}, 72, kInk,
        kPages[i].title);
  GameObject* well = &RoundedRect(scene, page, "Picture", art.Get(kPanel), kPictureSize,
                                  {0, kPictureY}, kPictureWell, 40)
                          .gameObject();
  kPages[i].picture(scene, well, art);
  Label(scene, page, "Words", {0.5f, 0.5f}, {840, 220}, {0, kWordsY}, 42, kInk, kPages[i].words);
  Label(scene, page, "Number", {0.5f, 0.5f}, {200, 60}, {0, kNavY}, 40, kTitleInk,
        std::to_string(i + 1) + " / 4");

  GameObject* nav = Panel(scene, card, "Buttons");
  void (PanelSwitch::*const go[4])() = {&PanelSwitch::SwitchPanel_01, &PanelSwitch::SwitchPanel_02,
                                        &PanelSwitch::SwitchPanel_03, &PanelSwitch::SwitchPanel_04};
  PanelSwitch* switcher = &pages;
  if (i > 0) {
    auto& back = RaisedButton(scene, nav, "Back", art.Get(kPanel), {-250, kNavY}, kNavLook, "Back");
    back.clickOnEnter = false;
    auto prev = go[i - 1];
    back.onClick = [switcher, prev] { (switcher->*prev)(); };
  }
  if (i + 1 < kPages.size()) {
    auto& next = RaisedButton(scene, nav, "Next", art.Get(kPanel), {250, kNavY}, kNavLook, "Next");
    next.clickOnEnter = false;
    auto following = go[i + 1];
    next.onClick = [switcher, following] { (switcher->*following)(); };
  }
  return {page, nav};
}

void BuildHowToPlay(platform::Scene& scene, GameObject* endless, const Art& art) {
  GameObject* dim = Panel(scene, endless, "Backdrop");
  dim->AddComponent<platform::UIImage>().color = kBackdrop;
  GameObject* holder = UIObject(scene, endless, "Card", {0.5f, 0.5f}, kCardSize, {0, 40});

  auto& pages = holder->AddComponent<PanelSwitch>();
  pages.runsWhilePaused = true;
  // Shadow group a under the three pages of play, b (warmer) under the page about losing.
  GameObject* calm =
      &SoftShadow(scene, holder, art.Get(kParticle), kCardSize, {0, -18}, 48, 0.6f).gameObject();
  calm->GetComponent<platform::UIImage>()->color = kCalm.WithAlpha(0.55f);
  GameObject* warm =
      &SoftShadow(scene, holder, art.Get(kParticle), kCardSize, {0, -18}, 48, 0.6f).gameObject();
  warm->GetComponent<platform::UIImage>()->color = kDanger.WithAlpha(0.55f);
  pages.panel_shadows_a = calm;
  pages.panel_shadows_b = warm;
  GameObject* card =
      &RoundedRect(scene, holder, "Face", art.Get(kPanel), kCardSize, {}, kCard, kCardRadius)
           .gameObject();
  Label(scene, card, "Heading", {0.5f, 0.5f}, {800, 70}, {0, kCardSize.y / 2 - 70}, 44, kTitleInk,
        "HOW TO PLAY");

  std::array<GameObject*, 4> panels{};
  std::array<GameObject*, 4> buttons{};
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const HowToPlayPage built = BuildHowToPlayPage(scene, card, art, pages, i);
    panels[i] = built.page;
    buttons[i] = built.buttons;
  }
  pages.panel_01 = panels[0];
  pages.panel_02 = panels[1];
  pages.panel_03 = panels[2];
  pages.panel_04 = panels[3];
  pages.panel_buttons_01 = buttons[0];
  pages.panel_buttons_02 = buttons[1];
  pages.panel_buttons_03 = buttons[2];
  pages.panel_buttons_04 = buttons[3];
  pages.SwitchPanel_01();

  platform::UIText& hint = Label(scene, endless, "TapToContinue", {0.5f, 0.5f}, {900, 80},
                                 {0, 40 - kCardSize.y / 2 - 90}, 50, kHint, "Tap to continue");
  auto& fade = hint.gameObject().AddComponent<FadingText>();
  fade.runsWhilePaused = true;
  fade.changeAmount = {0, 24};
  fade.seconds = 0.8f;
  fade.colorStartAlpha = 0.0f;
}

// The sweep's hand, which the HUD moves, is handed back through `handIcon`.
void BuildSweep(platform::Scene& scene, GameObject* horizontal, platform::RectTransform*& handIcon,
                const Art& art) {
  GameObject* dim = Panel(scene, horizontal, "Backdrop");
  dim->AddComponent<platform::UIImage>().color = kBackdrop;
  GameObject* stage = UIObject(scene, horizontal, "Stage", {0.5f, 0.5f}, {900, 500}, {0, 0});
  for (std::size_t c = 0; c < 6; ++c) {
    Bead(scene, stage, art, c, {-300.0f + 120.0f * static_cast<float>(c), 120}, 100);
  }
  GameObject* hand =
      UIObject(scene, stage, "Hand", {0.5f, 0.5f}, {150, 206}, {CanvasController::kHandLeft, -40});
  auto& image = hand->AddComponent<platform::UIImage>();
  image.sprite = art.Get(kHand);
  image.preserveAspect = true;
  handIcon = hand->GetComponent<platform::RectTransform>();
  Label(scene, horizontal, "Hint", {0.5f, 0.5f}, {900, 80}, {0, -360}, 50, kHint,
        "Tap to continue");
}

}  // namespace

void BuildTutorialOverlays(platform::Scene& scene, GameObject* tutorialRoot, CanvasController& hud,
                           const GameAssets& assets) {
  const Art art{assets.sprites};
  TutorialOverlays overlays{.root = tutorialRoot};
  overlays.endless = Panel(scene, tutorialRoot, "EndlessTutorialPanel");
  BuildHowToPlay(scene, overlays.endless, art);
  overlays.horizontal = Panel(scene, tutorialRoot, "HorizontalTutorialPanel");
  BuildSweep(scene, overlays.horizontal, overlays.hand, art);
  overlays.endless->SetActive(false);
  overlays.horizontal->SetActive(false);
  hud.SetTutorialOverlays(overlays);
}

void BuildHelpButton(platform::Scene& scene, GameObject* gamePanel, CanvasController& hud,
                     const GameAssets& assets) {
  const ButtonLook look{.size = {110, 110},
                        .face = {0.36f, 0.55f, 0.98f, 1.0f},
                        .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                        .lipHeight = 10,
                        .fontSize = 66};
  // Hung from the panel's upper right corner, so it keeps to that corner whatever the canvas
  // height.
  GameObject* corner =
      UIObject(scene, gamePanel, "HelpCorner", {1.0f, 1.0f}, {130, 130}, {-90, -100});
  auto& help =
      RaisedButton(scene, corner, "HelpButton", assets.sprites.Get(kPanel), {0, 0}, look, "?");
  help.clickOnEnter = false;
  // The handler keeps this pointer, so the controller must outlive the button.
  CanvasController* controller = &hud;
  help.onClick = [controller] { controller->ShowHowToPlay(); };
}

}  // namespace content
