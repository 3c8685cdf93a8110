#include "content/goal_panel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "content/sprite_atlas.h"
#include "game/ui/block_image_handler.h"
#include "game/ui/goal_image_handler.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The band under the level number: goal counters on the left, the preview on
// the right. Reference pixels, y up, measured from the top of the screen; the
// board keeps its place under the band on taller phones too.
constexpr float kBandY = -275;
constexpr float kBandHeight = 190;
constexpr Vector2 kGoalCardSize{680, kBandHeight};
constexpr Vector2 kGoalCardPosition{-160, kBandY};
constexpr Vector2 kPreviewCardSize{300, kBandHeight};
constexpr Vector2 kPreviewCardPosition{350, kBandY};

// One goal counter: its pitch in the row, the size of its bead picture, and
// the count under the bead, so two digits never cover the bead or its symbol.
constexpr float kCounterPitch = 150;
constexpr Vector2 kCounterSize{100, 100};
constexpr Vector2 kCounterPosition{0, 22};
constexpr Vector2 kCountPosition{0, -80};
constexpr float kCountFontSize = 44;

// The preview: the next bead in slot 0 at the template's own scale, the one
// after it in slot 1 at the controller's 1.35, so the template is drawn
// larger than that to make the next bead the big one.
constexpr Vector2 kBlockImageSize{70, 70};
constexpr float kBlockImageScale = 1.9f;
constexpr Vector3 kFirstSlotPosition{-62, -14, 0};
constexpr Vector3 kSecondSlotPosition{84, -14, 0};

const Color kCardFill{0.14f, 0.20f, 0.40f, 0.6f};
const Color kCardRim{0.62f, 0.74f, 1.0f, 0.3f};
const Color kTextOutline{0.05f, 0.08f, 0.2f, 0.95f};
const Color kLabel{0.80f, 0.86f, 1.0f, 0.9f};

GameObject* UIObject(platform::Scene& scene, GameObject* parent, const char* name, Vector2 anchor,
                     Vector2 size, Vector2 position) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().AnchorAt(anchor, size, position);
  return o;
}

// A card behind a group: a faint light rim around a dark translucent fill, so
// the group reads as one panel over the background and the board's glow.
GameObject* Card(platform::Scene& scene, GameObject* parent, const char* name, Vector2 size,
                 Vector2 position) {
  GameObject* card = UIObject(scene, parent, name, {0.5f, 1.0f}, size, position);
  card->AddComponent<platform::UIImage>().color = kCardRim;
  GameObject* fill = UIObject(scene, card, "Fill", {0.5f, 0.5f}, size - Vector2{6, 6}, {});
  fill->AddComponent<platform::UIImage>().color = kCardFill;
  return card;
}

platform::UIText& Label(platform::Scene& scene, GameObject* parent, const char* name, Vector2 size,
                        Vector2 position, float fontSize, Color color) {
  GameObject* o = UIObject(scene, parent, name, {0.5f, 0.5f}, size, position);
  auto& text = o->AddComponent<platform::UIText>();
  text.fontSize = fontSize;
  text.color = color;
  text.bold = true;
  text.outline = true;
  text.outlineColor = kTextOutline;
  return text;
}

// Lays the counters out in one centred row. They arrive at the first frame,
// one per goal, so the row is arranged every frame rather than once; a level
// with more goals than the card holds gets a tighter, smaller row.
class GoalRowLayout : public platform::Component {
 public:
  // Laid out under a start card or a pause too, where the board stands.
  GoalRowLayout() { runsWhilePaused = true; }
  float pitch = kCounterPitch;
  float width = kGoalCardSize.x - 20;

 protected:
  void Update() override {
    std::vector<platform::RectTransform*> items;
    for (GameObject* child : gameObject().children()) {
      auto* rect = child->GetComponent<platform::RectTransform>();
      if (rect && child->activeSelf()) items.push_back(rect);
    }
    if (items.empty()) return;
    const float n = static_cast<float>(items.size());
    const float step = std::min(pitch, width / n);
    const float scale = step / pitch;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const float x = (static_cast<float>(i) - (n - 1) / 2) * step;
      items[i]->anchoredPosition = {x, kCounterPosition.y};
      items[i]->transform().SetLocalScale({scale, scale, 1});
    }
  }
};

// A goal counter: the goal colour's bead, its count in bold white under it,
// and a check icon that takes the count's place once the goal is met.
platform::Template GoalCounterTemplate(const platform::SpriteSheet& sprites) {
  const platform::Sprite check = sprites.Get(kCheck);
  return [check](platform::Scene& scene, GameObject* parent) {
    GameObject* counter =
        UIObject(scene, parent, "GoalImage", {0.5f, 0.5f}, kCounterSize, kCounterPosition);
    auto& bead = counter->AddComponent<platform::UIImage>();
    bead.preserveAspect = true;
    auto& handler = counter->AddComponent<Pomelo::GoalImageHandler>();

    platform::UIText& number = Label(scene, counter, "GoalText", {150, 56}, kCountPosition,
                                     kCountFontSize, Color::White());
    number.outlineWidth = 4;
    number.text.assign(1, '0');  // not = "0": g++ 12 at -O3 warns falsely on it (-Wrestrict)
    handler.goalText = &number;

    GameObject* icon =
        UIObject(scene, counter, "CheckIcon", {0.5f, 0.5f}, {56, 56}, kCountPosition);
    auto& tick = icon->AddComponent<platform::UIImage>();
    tick.sprite = check;
    tick.preserveAspect = true;
    icon->SetActive(false);
    handler.checkIcon = icon;
    return counter;
  };
}

// A preview image: one bead picture with its BlockImageHandler.
platform::Template BlockImageTemplate() {
  return [](platform::Scene& scene, GameObject* parent) {
    GameObject* o = UIObject(scene, parent, "BlockImage", {0.5f, 0.5f}, kBlockImageSize, {});
    o->transform().SetLocalScale({kBlockImageScale, kBlockImageScale, kBlockImageScale});
    o->AddComponent<platform::UIImage>().preserveAspect = true;
    o->AddComponent<Pomelo::BlockImageHandler>();
    return o;
  };
}

// A preview slot: an empty rectangle at the card's centre plus `position`.
// Its Transform carries the same offset, so that moving an image from one
// slot to the other while keeping its placement lands where it shows.
GameObject* PreviewSlot(platform::Scene& scene, GameObject* card, const char* name,
                        Vector3 position) {
  GameObject* slot = UIObject(scene, card, name, {0.5f, 0.5f}, {140, 140}, position.xy());
  slot->transform().SetLocalPosition(position);
  return slot;
}

}  // namespace

Pomelo::UIController& BuildGoalAndPreviewPanels(platform::Scene& scene, GameObject* gamePanel,
                                                const GameAssets& assets) {
  GameObject* goalCard = Card(scene, gamePanel, "GoalPanel", kGoalCardSize, kGoalCardPosition);
  GameObject* goalGrid = scene.CreateObject("GoalGrid", goalCard);
  goalGrid->AddComponent<platform::RectTransform>().Stretch();
  goalGrid->AddComponent<GoalRowLayout>();

  GameObject* previewCard =
      Card(scene, gamePanel, "PreviewPanel", kPreviewCardSize, kPreviewCardPosition);
  Label(scene, previewCard, "NextLabel", {280, 40}, {0, 72}, 30, kLabel).text = "NEXT";
  // A soft light behind the next bead marks it as the one the next tap drops.
  GameObject* glow =
      UIObject(scene, previewCard, "NextGlow", {0.5f, 0.5f}, {176, 176}, kFirstSlotPosition.xy());
  auto& light = glow->AddComponent<platform::UIImage>();
  light.sprite = assets.sprites.Get(kParticle);
  light.color = {1.0f, 0.95f, 0.8f, 0.35f};
  GameObject* firstSlot = PreviewSlot(scene, previewCard, "BlockPanel", kFirstSlotPosition);
  GameObject* secondSlot = PreviewSlot(scene, previewCard, "BlockPanel01", kSecondSlotPosition);

  GameObject* o = scene.CreateObject("UIController", gamePanel);
  auto& controller = o->AddComponent<Pomelo::UIController>();
  controller.goalGrid = goalGrid;
  controller.goalImage = GoalCounterTemplate(assets.sprites);
  controller.blockPanel = firstSlot;
  controller.blockImage = BlockImageTemplate();
  controller.blockPanel01 = secondSlot;
  return controller;
}

}  // namespace content
