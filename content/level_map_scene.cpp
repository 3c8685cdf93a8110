#include "content/level_map_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "content/hud_parts.h"
#include "content/scenes.h"
#include "content/sprite_atlas.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "shell/drifting_shapes.h"
#include "shell/level_map.h"
#include "shell/map_unlock.h"
#include "shell/music_player.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Reference pixels. The path is as wide as the narrowest canvas (1080): a
// wider one (a tablet) only adds room at its sides.
constexpr float kNodeSpacing = 290;
constexpr float kPathMargin = 270;  // above the last node and below the first
constexpr float kSwing = 250;       // how far the path winds from the middle
constexpr float kTurnPerLevel = 0.9f;
constexpr float kDisc = 170;
constexpr float kCurrentDisc = 184;
constexpr float kStarSize = 60;
constexpr float kDot = 20;
constexpr float kDotGap = 42;        // along the line
constexpr float kClearOfNode = 116;  // no dot this near a node's middle: its disc and stars
constexpr float kStarsBelow = 78;    // the star row sits on the disc's lower rim
constexpr float kHeaderHeight = 210;
constexpr float kFooterHeight = 250;
// The background's steps a second: slow shapes look as smooth at this rate, and the frames in
// between, unchanged, are not drawn.
constexpr float kBackgroundStepsPerSecond = 10;

const Color kBar{0.06f, 0.09f, 0.20f, 1.0f};
const Color kBarEdge{0.22f, 0.30f, 0.58f, 1.0f};
const Color kLockedDisc{0.33f, 0.38f, 0.55f, 1.0f};
const Color kLockedInk{0.72f, 0.77f, 0.92f, 1.0f};
const Color kNumberRim{0.05f, 0.07f, 0.16f, 0.85f};
const Color kTrodden{1.0f, 1.0f, 1.0f, 0.78f};
const Color kAhead{0.42f, 0.50f, 0.74f, 0.40f};
const Color kHalo{1.0f, 0.84f, 0.38f, 0.55f};
const Color kGlow{0.22f, 0.32f, 0.70f, 0.12f};
const ButtonLook kPlayLook{.size = {600, 160},
                           .face = {0.30f, 0.78f, 0.36f, 1.0f},
                           .lip = {0.14f, 0.50f, 0.20f, 1.0f},
                           .fontSize = 64};
const ButtonLook kBackLook{.size = {116, 116},
                           .face = {0.36f, 0.55f, 0.98f, 1.0f},
                           .lip = {0.18f, 0.30f, 0.70f, 1.0f},
                           .lipHeight = 10,
                           .fontSize = 72};

// The nodes take the board's colours in rainbow order, so the path reads as
// one cheerful line.
constexpr std::array<std::size_t, 7> kRainbow = {0, 3, 6, 1, 2, 4, 5};

// Takes fractions of a level too, so Trail can follow the curve on which MapNodeAt places whole
// indexes. Index 0 sits in the middle, index 1 about 196 to the right.
float Sway(float t) { return kSwing * std::sin(t * kTurnPerLevel); }

platform::UIImage& Picture(platform::Scene& scene, GameObject* parent,
                           const platform::Sprite& sprite, Vector2 size, Vector2 at,
                           Color tint = Color::White()) {
  GameObject* o = UIObject(scene, parent, "Picture", {0.5f, 0.5f}, size, at);
  auto& image = o->AddComponent<platform::UIImage>();
  image.sprite = sprite;
  image.preserveAspect = true;
  image.color = tint;
  return image;
}

platform::UIImage& Circle(platform::Scene& scene, GameObject* parent, const GameAssets& assets,
                          float size, Vector2 at, Color color) {
  return RoundedRect(scene, parent, "Dot", assets.sprites.Get(kPanel), {size, size}, at, color,
                     size / 2);
}

// A padlock, drawn from rounded shapes: the shackle a ring over the body.
void Padlock(platform::Scene& scene, GameObject* parent, const GameAssets& assets, Vector2 at) {
  const platform::Sprite panel = assets.sprites.Get(kPanel);
  RoundedRect(scene, parent, "Shackle", panel, {40, 50}, at + Vector2{0, 22}, kLockedInk, 20);
  // The hole is painted in the background colour, not cut out. It leaves 10 of the shackle at each
  // side and 7 above, since the shackle's top is at 22 + 25 = 47 and the hole's at 24 + 16 = 40.
  RoundedRect(scene, parent, "Hole", panel, {20, 32}, at + Vector2{0, 24}, kBackground, 10);
  RoundedRect(scene, parent, "Body", panel, {58, 44}, at + Vector2{0, -6}, kLockedInk, 12);
  Circle(scene, parent, assets, 12, at + Vector2{0, -4}, kLockedDisc);
}

void Stars(platform::Scene& scene, GameObject* parent, const GameAssets& assets, int lit,
           Vector2 at) {
  constexpr std::array<Vector2, 3> kArc = {Vector2{-64, 10}, Vector2{0, 0}, Vector2{64, 10}};
  for (int i = 0; i < 3; ++i) {
    const auto sprite = assets.sprites.Get(i < lit ? kStarYellow : kStarEmpty);
    Picture(scene, parent, sprite, {kStarSize, kStarSize}, at + kArc[static_cast<std::size_t>(i)]);
  }
}

// A level's node on the path; returns its holder, which carries all of it.
GameObject* Node(platform::Scene& scene, GameObject* path, const GameAssets& assets, LevelMap& map,
                 const MapProgress& progress, int index) {
  const MapNodePlace place = MapNodeAt(index, progress.levelCount);
  const Vector2 at{place.x, -place.fromTop};
  const bool reached = progress.IsReached(index);
  const bool current = index == progress.current;
  const std::string name = "Level " + std::to_string(index + 1);
  GameObject* holder = UIObject(scene, path, name.c_str(), {0.5f, 1.0f}, {kDisc, kDisc}, at);
  const float disc = current ? kCurrentDisc : kDisc;
  if (current) {
    Picture(scene, holder, assets.sprites.Get(kParticle), {400, 400}, {}, kHalo);
    Circle(scene, holder, assets, disc + 26, {}, Color::White());
  }
  SoftShadow(scene, holder, assets.sprites.Get(kParticle), {disc * 0.8f, disc * 0.5f},
             {0, -disc * 0.42f}, 24, 0.45f);

  // The disc is the button: it darkens while held, and its rectangle is where a tap counts.
  GameObject* o = UIObject(scene, holder, "Node", {0.5f, 0.5f}, {disc, disc}, {});
  auto& image = o->AddComponent<platform::UIImage>();
  image.preserveAspect = true;
  const std::size_t colour = kRainbow[static_cast<std::size_t>(index) % kRainbow.size()];
  image.sprite = assets.sprites.Get(reached ? kBeadColorSprites[colour] : kBeadWhite);
  if (!reached) image.color = kLockedDisc;
  auto& button = o->AddComponent<platform::Button>();
  // Taps on a locked level are caught, so they reach nothing under it, and do nothing.
  button.interactable = reached;
  LevelMap* keeper = &map;
  button.onClick = [keeper, index] { keeper->PlayLevel(index); };

  platform::UIText& number =
      Label(scene, o, "Number", {0.5f, 0.5f}, {disc, disc}, {0, 4}, current ? 80 : 72,
            reached ? Color::White() : kLockedInk, std::to_string(index + 1));
  number.outline = true;
  number.outlineWidth = 5;
  number.outlineColor = reached ? kNumberRim : Color{0.16f, 0.19f, 0.33f, 1.0f};

  const Vector2 below{0, -kStarsBelow};
  if (!reached) {
    Padlock(scene, holder, assets, below);
  } else if (progress.records[static_cast<std::size_t>(index)].stars > 0 || !current) {
    Stars(scene, holder, assets, progress.records[static_cast<std::size_t>(index)].stars, below);
  }
  return holder;
}

// The lock over a node that opens as the map comes up: the locked disc with its padlock, which
// the opening takes away.
GameObject* NodeLock(platform::Scene& scene, GameObject* holder, const GameAssets& assets) {
  GameObject* lock =
      UIObject(scene, holder, "Lock", {0.5f, 0.5f}, {kCurrentDisc, kCurrentDisc}, {});
  Picture(scene, lock, assets.sprites.Get(kBeadWhite), {kCurrentDisc + 30, kCurrentDisc + 30}, {},
          kLockedDisc);
  Padlock(scene, lock, assets, {0, -6});
  return lock;
}

// Dots from one node to the next along the winding line, evenly spaced and
// clear of the nodes; bright where the player has been, dim ahead.
void Trail(platform::Scene& scene, GameObject* path, const GameAssets& assets,
           const MapProgress& progress, int from) {
  // The whole stretch has one colour, decided by the node it leads to: bright only when that next
  // level is reached.
  const Color color = progress.IsReached(from + 1) ? kTrodden : kAhead;
  const MapNodePlace a = MapNodeAt(from, progress.levelCount);
  const MapNodePlace b = MapNodeAt(from + 1, progress.levelCount);
  const Vector2 ends[] = {{a.x, -a.fromTop}, {b.x, -b.fromTop}};
  // Small steps keep the spacing even: each goes about 1.2 up (290 / 240) and less than 1
  // sideways, so a dot lands less than 2 past the gap of 42.
  constexpr int kSamples = 240;
  Vector2 last = ends[0];
  float along = 0;
  for (int k = 1; k < kSamples; ++k) {
    const float f = static_cast<float>(k) / kSamples;
    // As f goes from 0 to 1 the depth shrinks by one node spacing, so the line runs out exactly at
    // the next node. This repeats the layout of MapNodeAt, and the two must change together.
    const Vector2 at{Sway(static_cast<float>(from) + f), -(a.fromTop - f * kNodeSpacing)};
    along += (at - last).Magnitude();
    last = at;
    if (along < kDotGap) continue;
    // Reset before the nearness test, so a dot left out beside a node still uses up its turn and
    // the rest keep their spacing.
    along = 0;
    if ((at - ends[0]).Magnitude() < kClearOfNode || (at - ends[1]).Magnitude() < kClearOfNode)
      continue;
    GameObject* dot = UIObject(scene, path, "Trail", {0.5f, 1.0f}, {kDot, kDot}, at);
    Circle(scene, dot, assets, kDot, {}, color);
  }
}

// The anchors span the full width, so a width delta of 0 adds nothing to it. The pivot lies on the
// same screen edge as the anchors, which makes the height extend into the screen.
GameObject* Bar(platform::Scene& scene, GameObject* root, const char* name, float height,
                bool top) {
  GameObject* bar = scene.CreateObject(name, root);
  auto& rect = bar->AddComponent<platform::RectTransform>();
  rect.anchorMin = {0, top ? 1.0f : 0.0f};
  rect.anchorMax = {1, top ? 1.0f : 0.0f};
  rect.pivot = {0.5f, top ? 1.0f : 0.0f};
  rect.sizeDelta = {0, height};
  auto& shade = bar->AddComponent<platform::UIImage>();
  shade.color = kBar;
  // The path scrolls under the bars: what is under them takes no tap.
  shade.raycastTarget = true;
  GameObject* edge = scene.CreateObject("Edge", bar);
  auto& line = edge->AddComponent<platform::RectTransform>();
  line.anchorMin = {0, top ? 0.0f : 1.0f};
  line.anchorMax = {1, top ? 0.0f : 1.0f};
  line.pivot = {0.5f, 0.5f};
  line.sizeDelta = {0, 4};
  edge->AddComponent<platform::UIImage>().color = kBarEdge;
  return bar;
}

void Header(platform::Scene& scene, GameObject* root, const GameAssets& assets, LevelMap& map,
            const MapProgress& progress) {
  GameObject* bar = Bar(scene, root, "Header", kHeaderHeight, true);
  platform::UIText& title =
      Label(scene, bar, "Title", {0.5f, 0.5f}, {600, 110}, {0, 0}, 84, Color::White(), "Levels");
  title.outline = true;
  title.outlineColor = kNumberRim;
  GameObject* left = UIObject(scene, bar, "BackCorner", {0.0f, 0.5f}, {140, 140}, {110, 0});
  platform::Button& back = RaisedButton(scene, left, "BackButton", assets.sprites.Get(kPanel),
                                        {0, 0}, kBackLook, "\u276E");
  back.clickOnEnter = false;
  LevelMap* keeper = &map;
  back.onClick = [keeper] { keeper->OpenTitle(); };

  // The total is set against three stars a level: 17 stars won in a set of 10 levels read as
  // 17/30.
  int won = 0;
  for (const LevelRecord& r : progress.records) won += r.stars;
  GameObject* right = UIObject(scene, bar, "StarTotal", {1.0f, 0.5f}, {260, 100}, {-150, 0});
  Picture(scene, right, assets.sprites.Get(kStarYellow), {78, 78}, {-78, 4});
  Label(scene, right, "Count", {0.5f, 0.5f}, {170, 80}, {45, 0}, 50, Color::White(),
        std::to_string(won) + "/" + std::to_string(3 * progress.levelCount))
      .alignment = platform::TextAlignment::Left;
}

void Footer(platform::Scene& scene, GameObject* root, const GameAssets& assets, LevelMap& map,
            const MapProgress& progress) {
  GameObject* bar = Bar(scene, root, "Footer", kFooterHeight, false);
  const std::string label = "Play level " + std::to_string(progress.current + 1);
  GameObject* middle = UIObject(scene, bar, "PlayPlace", {0.5f, 0.5f}, {640, 200}, {0, 4});
  platform::Button& play = RaisedButton(scene, middle, "PlayButton", assets.sprites.Get(kPanel),
                                        {0, 0}, kPlayLook, label.c_str());
  LevelMap* keeper = &map;
  const int current = progress.current;
  play.onClick = [keeper, current] { keeper->PlayLevel(current); };
}

// Faint beads and glows rising slowly behind everything, the screen's and not the path's: the
// map feels alive while it waits.
void Background(platform::Scene& scene, GameObject* root, const GameAssets& assets) {
  constexpr int kShapes = 9;
  constexpr float kGolden = 0.618034f;
  GameObject* layer = scene.CreateObject("Background", root);
  layer->AddComponent<platform::RectTransform>().Stretch();
  auto& drift = layer->AddComponent<DriftingShapes>();
  drift.stepsPerSecond = kBackgroundStepsPerSecond;
  for (int i = 0; i < kShapes; ++i) {
    const float f = static_cast<float>(i);
    // Spread by the golden ratio: no two close, with no pattern the eye picks out.
    const float x = std::fmod(0.1f + f * kGolden, 1.0f);
    const float y = std::fmod(0.35f + f * (1 - kGolden) * 1.7f, 1.0f);
    // Every third a soft glow, the rest the board's beads, faint enough to stay behind.
    const bool glow = i % 3 == 2;
    const float size = glow ? 260.0f + 20 * f : 110.0f + 14 * f;
    const std::size_t colour = kRainbow[static_cast<std::size_t>(i) % kRainbow.size()];
    const platform::Sprite sprite =
        assets.sprites.Get(glow ? kParticle : kBeadColorSprites[colour]);
    platform::UIImage& shape =
        Picture(scene, layer, sprite, {size, size}, {}, {1, 1, 1, glow ? 0.10f : 0.085f});
    drift.shapes.push_back({.rect = shape.GetComponent<platform::RectTransform>(),
                            .x = x,
                            .y = y,
                            // The big ones nearer, a little faster.
                            .rise = 0.006f + 0.0006f * f,
                            .sway = 18 + 3 * f,
                            .phase = std::fmod(f * kGolden * 3, 1.0f)});
  }
}

}  // namespace

// Index 0 is the lowest node. With 10 levels the path is 2 * 270 + 9 * 290 = 3150 high, so index 0
// lies 2880 below the top and index 9 lies 270; a level's depth thus depends on `levelCount`.
MapNodePlace MapNodeAt(int index, int levelCount) {
  const float fromBottom = kPathMargin + kNodeSpacing * static_cast<float>(index);
  return {Sway(static_cast<float>(index)), MapPathHeight(levelCount) - fromBottom};
}

// Ten levels have nine gaps between them. The clamp gives an empty set the height of a single
// level, 540, where -1 gaps would give 250.
float MapPathHeight(int levelCount) {
  return 2 * kPathMargin + kNodeSpacing * static_cast<float>(std::max(levelCount - 1, 0));
}

void BuildLevelMapScene(platform::Scene& scene, const GameAssets& assets,
                        std::optional<int>* replayLevel) {
  const LevelSet levels = LevelSetOf(assets);
  const int levelCount = levels.count;
  const MapProgress progress = ReadMapProgress(*scene.engine().settings, levels);

  platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<platform::Camera>().backgroundColor = kBackground;

  GameObject* root = scene.CreateObject("MapCanvas");
  root->AddComponent<platform::Canvas>();
  auto& map = root->AddComponent<LevelMap>();
  scene.System<SceneKeeper<LevelMap>>().keeper = &map;
  root->AddComponent<MusicPlayer>();
  map.levels = levels;
  map.replayLevel = replayLevel;

  Background(scene, root, assets);
  GameObject* viewport = scene.CreateObject("Viewport", root);
  auto& frame = viewport->AddComponent<platform::RectTransform>();
  frame.Stretch();
  frame.sizeDelta = {0, -(kHeaderHeight + kFooterHeight)};
  frame.anchoredPosition = {0, (kFooterHeight - kHeaderHeight) / 2};
  GameObject* path = scene.CreateObject("Path", viewport);
  auto& content = path->AddComponent<platform::RectTransform>();
  content.AnchorAt({0.5f, 1.0f}, {1080, MapPathHeight(levelCount)});
  content.pivot = {0.5f, 1.0f};
  auto& scroll = viewport->AddComponent<platform::ScrollView>();
  scroll.content = &content;
  map.scrollView = &scroll;
  map.currentDepth = MapNodeAt(progress.current, levelCount).fromTop;

  // Faint glows behind the path, left and right by turns, so the scroll is felt.
  for (int i = 0; i < levelCount; i += 3) {
    const MapNodePlace place = MapNodeAt(i, levelCount);
    const float side = (i / 3) % 2 == 0 ? -1.0f : 1.0f;
    GameObject* glow =
        UIObject(scene, path, "Glow", {0.5f, 1.0f}, {640, 640}, {side * 330, -place.fromTop - 120});
    auto& image = glow->AddComponent<platform::UIImage>();
    image.sprite = assets.sprites.Get(kParticle);
    image.color = kGlow;
  }
  for (int i = 0; i + 1 < levelCount; ++i) Trail(scene, path, assets, progress, i);
  const std::optional<int> opens =
      MapUnlockDue(progress.furthest, ReadMapOpened(*scene.engine().settings, levelCount));
  for (int i = 0; i < levelCount; ++i) {
    GameObject* node = Node(scene, path, assets, map, progress, i);
    if (opens != i) continue;
    GameObject* lock = NodeLock(scene, node, assets);
    root->AddComponent<MapUnlock>(
        MapUnlock::Parts{.scroll = scroll,
                         .node = *node,
                         .lock = *lock,
                         .fromDepth = MapNodeAt(std::max(i - 1, 0), levelCount).fromTop,
                         .toDepth = MapNodeAt(i, levelCount).fromTop,
                         .level = i});
  }

  // After the path, so they are drawn over it and take the taps first.
  Header(scene, root, assets, map, progress);
  Footer(scene, root, assets, map, progress);
}

}  // namespace content
