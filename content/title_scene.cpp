/*
 * Builds the title card as a tree of scene objects: a camera, then a canvas carrying the
 * TitleScreen and the music player, then a panel with the bead heap, the name and three buttons.
 * The TitleScreen is the shared centre: it receives the level set and the replay slot, it is
 * registered as the scene's keeper so that TitleSceneOf can find it, and Play and Levels call it
 * when clicked. Settings opens its card directly. The click handlers hold plain pointers, so what
 * they point to must live as long as the buttons can be clicked.
 */
#include "content/title_scene.h"

#include <array>
#include <string>

#include "content/hud_parts.h"
#include "content/scenes.h"
#include "content/settings_card.h"
#include "content/sprite_atlas.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "shell/music_player.h"
#include "shell/title_screen.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Reference pixels from the middle of the screen: the card fits the shortest
// canvas (1920 tall); a taller one only adds room above and below.
constexpr float kBeadsY = 540;
constexpr float kNameY = 250;
constexpr float kTaglineY = 90;
// The buttons run down from here: Play at -170, Levels at -450 and Settings at -680. The first gap
// is 50 more than kButtonStep to leave room for the level line under Play.
constexpr float kFirstButtonY = -170;
constexpr float kButtonStep = 230;
constexpr float kNameSize = 210;
constexpr float kNameOutline = 15;

const Color kNameFill{1.0f, 0.80f, 0.26f, 1.0f};
const Color kNameRim{0.55f, 0.22f, 0.04f, 1.0f};
const Color kTagline{0.72f, 0.80f, 1.0f, 0.9f};
const ButtonLook kPlayLook{.size = {620, 180},
                           .face = {0.30f, 0.78f, 0.36f, 1.0f},
                           .lip = {0.14f, 0.50f, 0.20f, 1.0f},
                           .fontSize = 76};
const ButtonLook kLevelsLook{.size = {620, 160},
                             .face = {0.36f, 0.55f, 0.98f, 1.0f},
                             .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                             .fontSize = 64};
const ButtonLook kSettingsLook{.size = {620, 160},
                               .face = {0.60f, 0.45f, 0.92f, 1.0f},
                               .lip = {0.36f, 0.24f, 0.66f, 1.0f},
                               .fontSize = 64};

// Positions are relative to the heap object, itself kBeadsY above the middle. Beads in a row are
// 140 apart, their own size, so they touch; each higher row shifts by 70 to sit over the gaps. The
// falling bead is at 540 + 350 = 890, near the 960 that half the shortest canvas allows.
struct Bead {
  // Index into kBeadColorSprites, used without a range check, so a new entry must stay within that
  // table.
  std::size_t colour;
  Vector2 at;
  float size;
};
// A little heap of beads, as a board's bottom rows hold them, with one more on its way down.
constexpr std::array<Bead, 13> kHeap = {{{0, {-280, -70}, 140},
                                         {3, {-140, -70}, 140},
                                         {6, {0, -70}, 140},
                                         {1, {140, -70}, 140},
                                         {2, {280, -70}, 140},
                                         {4, {-210, 60}, 140},
                                         {5, {-70, 60}, 140},
                                         {0, {70, 60}, 140},
                                         {3, {210, 60}, 140},
                                         {1, {-140, 190}, 140},
                                         {6, {0, 190}, 140},
                                         {4, {140, 190}, 140},
                                         {5, {70, 350}, 124}}};

void Heap(platform::Scene& scene, GameObject* parent, const GameAssets& assets) {
  GameObject* heap = UIObject(scene, parent, "Beads", {0.5f, 0.5f}, {800, 500}, {0, kBeadsY});
  GameObject* glow = UIObject(scene, heap, "Glow", {0.5f, 0.5f}, {1100, 800}, {0, 60});
  auto& light = glow->AddComponent<platform::UIImage>();
  light.sprite = assets.sprites.Get(kParticle);
  light.color = {0.30f, 0.45f, 0.95f, 0.35f};
  for (const Bead& b : kHeap) {
    GameObject* o = UIObject(scene, heap, "Bead", {0.5f, 0.5f}, {b.size, b.size}, b.at);
    auto& image = o->AddComponent<platform::UIImage>();
    image.sprite = assets.sprites.Get(kBeadColorSprites[b.colour]);
    image.preserveAspect = true;
  }
}

}  // namespace

void BuildTitleScene(platform::Scene& scene, const GameAssets& assets,
                     std::optional<int>* replayLevel) {
  platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<platform::Camera>().backgroundColor = kBackground;

  GameObject* root = scene.CreateObject("TitleCanvas");
  root->AddComponent<platform::Canvas>();
  auto& title = root->AddComponent<TitleScreen>();
  // Without this registration the scene could not be told apart as the title card.
  scene.System<SceneKeeper<TitleScreen>>().keeper = &title;
  root->AddComponent<MusicPlayer>();
  // Must come before ReadMapProgress below, which works from this level set.
  title.levels = LevelSetOf(assets);
  // Just the pointer is kept, so the caller's slot has to outlive the title screen; null means
  // there is no replay to let go of.
  title.replayLevel = replayLevel;
  const MapProgress progress = ReadMapProgress(*scene.engine().settings, title.levels);

  GameObject* card = Panel(scene, root, "Title");
  Heap(scene, card, assets);
  platform::UIText& name = Label(scene, card, "Name", {0.5f, 0.5f}, {1000, 260}, {0, kNameY},
                                 kNameSize, kNameFill, "Pomelo");
  name.outline = true;
  // Wide enough that the rims either side of the "e"'s narrow opening meet: a thinner one left
  // a hairline of the background there, which read as a fault in the letter.
  name.outlineWidth = kNameOutline;
  name.outlineColor = kNameRim;
  Label(scene, card, "Tagline", {0.5f, 0.5f}, {1000, 70}, {0, kTaglineY}, 46, kTagline,
        "Tap a column. Burst the colours.");

  const platform::Sprite panel = assets.sprites.Get(kPanel);
  TitleScreen* keeper = &title;
  float y = kFirstButtonY;
  platform::Button& play =
      RaisedButton(scene, card, "PlayButton", panel, {0, y}, kPlayLook, "Play");
  play.onClick = [keeper] { keeper->Play(); };
  // `current` counts from zero, so a value of 4 with 30 levels reads "Level 5 of 30".
  Label(scene, card, "PlayLevel", {0.5f, 0.5f}, {620, 60}, {0, y - 130}, 40, kTagline,
        "Level " + std::to_string(progress.current + 1) + " of " +
            std::to_string(progress.levelCount));
  y -= kButtonStep + 50;
  platform::Button& levels =
      RaisedButton(scene, card, "LevelsButton", panel, {0, y}, kLevelsLook, "Levels");
  levels.clickOnEnter = false;  // Enter plays
  levels.onClick = [keeper] { keeper->OpenLevels(); };
  y -= kButtonStep;
  platform::Button& settings =
      RaisedButton(scene, card, "SettingsButton", panel, {0, y}, kSettingsLook, "Settings");
  settings.clickOnEnter = false;
  // The handler runs long after this function has returned, so it copies pointers to the scene and
  // the assets instead of capturing local variables by reference.
  platform::Scene* at = &scene;
  const GameAssets* art = &assets;
  // Nothing on the title shows the choices: the game scene reads them as it is built.
  settings.onClick = [at, art] { ShowSettingsCard(*at, *art, nullptr); };
}

}  // namespace content
