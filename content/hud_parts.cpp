/*
 * Composes HUD widgets in layers: UIObject makes an anchored rectangle, Label, RoundedRect and
 * SoftShadow each add one graphic to such a rectangle, and RibbonCard and RaisedButton assemble
 * those into finished pieces. Shapes are placed from their parent's centre, so a nested part
 * follows its parent when that moves. No state is kept here; callers hold on to the returned
 * components or objects.
 */
#include "content/hud_parts.h"

#include "content/sprite_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/button_face.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {
// The particle's gaussian fades out within its outer 30 texels a side.
constexpr int kParticleSliceBorder = 30;
// The face of a held button darkens by this much.
constexpr float kPressedShade = 0.82f;
constexpr float kCardRadius = 56;
// The same gap is left at the ribbon's left, right and top; RibbonCard and BelowRibbon must both
// use it.
constexpr float kRibbonInset = 28;
}  // namespace

GameObject* UIObject(platform::Scene& scene, GameObject* parent, const char* name, Vector2 anchor,
                     Vector2 size, Vector2 position) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().AnchorAt(anchor, size, position);
  return o;
}

GameObject* Panel(platform::Scene& scene, GameObject* parent, const char* name) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().Stretch();
  return o;
}

platform::UIText& Label(platform::Scene& scene, GameObject* parent, const char* name,
                        Vector2 anchor, Vector2 size, Vector2 position, float fontSize, Color color,
                        std::string text) {
  GameObject* o = UIObject(scene, parent, name, anchor, size, position);
  auto& t = o->AddComponent<platform::UIText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.bold = true;
  return t;
}

// The slice scale turns border texels into pixels: a radius of 56 gives 56 / 36, about 1.56, so
// the 40-texel border takes about 62 pixels on each side.
platform::UIImage& RoundedRect(platform::Scene& scene, GameObject* parent, const char* name,
                               const platform::Sprite& panel, Vector2 size, Vector2 position,
                               Color color, float radius) {
  GameObject* o = UIObject(scene, parent, name, {0.5f, 0.5f}, size, position);
  auto& image = o->AddComponent<platform::UIImage>();
  image.sprite = panel;
  image.type = platform::ImageType::Sliced;
  image.sliceBorder = kPanelSliceBorder;
  // The picture's corner is 36 of its 40 border texels.
  image.sliceScale = radius / 36.0f;
  image.color = color;
  return image;
}

// The rectangle grows by `spread` on every side, and the slice scale makes the 30-texel border 2 *
// spread wide. With a spread of 44 the fade is 88 pixels wide, from 44 outside the given size to
// 44 inside it, so its middle lies on the edge.
platform::UIImage& SoftShadow(platform::Scene& scene, GameObject* parent,
                              const platform::Sprite& particle, Vector2 size, Vector2 position,
                              float spread, float alpha) {
  GameObject* o = UIObject(scene, parent, "Shadow", {0.5f, 0.5f},
                           size + Vector2{spread * 2, spread * 2}, position);
  auto& image = o->AddComponent<platform::UIImage>();
  image.sprite = particle;
  image.type = platform::ImageType::Sliced;
  image.sliceBorder = kParticleSliceBorder;
  image.sliceScale = spread * 2 / static_cast<float>(kParticleSliceBorder);
  image.color = {0.0f, 0.02f, 0.08f, alpha};
  return image;
}

GameObject* RibbonCard(platform::Scene& scene, GameObject* parent, const platform::Sprite& panel,
                       const platform::Sprite& particle, const CardLook& look,
                       platform::UIText** headline) {
  const Vector2 size = look.size;
  // The holder keeps shadow and face as siblings. The returned face does not contain the shadow,
  // so moving or hiding the whole card means acting on the face's parent.
  GameObject* holder = UIObject(scene, parent, "Card", {0.5f, 0.5f}, size, {});
  SoftShadow(scene, holder, particle, size, {0, -18}, 44, 0.55f);
  GameObject* card =
      &RoundedRect(scene, holder, "Face", panel, size, {}, kCard, kCardRadius).gameObject();
  const Vector2 ribbonSize{size.x - 2 * kRibbonInset, look.ribbonHeight};
  // For a card 1000 high with a 250 ribbon the centre is at 500 - 28 - 125 = 347, so the ribbon
  // runs from 222 to 472.
  const Vector2 ribbonAt{0, size.y / 2 - kRibbonInset - look.ribbonHeight / 2};
  GameObject* band = &RoundedRect(scene, card, "Ribbon", panel, ribbonSize, ribbonAt, look.ribbon,
                                  kCardRadius - 16)
                          .gameObject();
  // The shine's bottom edge sits 0.01 of the ribbon's height above the middle, which keeps it in
  // the upper half at any height.
  RoundedRect(scene, band, "Shine", panel, {ribbonSize.x - 28, ribbonSize.y * 0.42f},
              {0, ribbonSize.y * 0.22f}, {1, 1, 1, 0.14f}, kCardRadius - 24);
  platform::UIText& text = Label(scene, band, "Headline", {0.5f, 0.5f}, ribbonSize, {0, 0},
                                 look.headlineSize, Color::White());
  text.outline = true;
  text.outlineWidth = 5;
  text.outlineColor = look.ribbonInk;
  // Callers that never change the headline may pass null.
  if (headline) *headline = &text;
  return card;
}

// Repeats the ribbon's placement in RibbonCard, so the two must change together: 1000 high with a
// 250 ribbon gives 500 - 28 - 250 = 222.
float BelowRibbon(const CardLook& look) {
  return look.size.y / 2 - kRibbonInset - look.ribbonHeight;
}

// Sets no click action; the caller adds it to the returned button.
platform::Button& RaisedButton(platform::Scene& scene, GameObject* parent, const char* name,
                               const platform::Sprite& panel, Vector2 position,
                               const ButtonLook& look, const char* label) {
  // The button's own rectangle covers the face and its lip and never moves;
  // only the face inside it sinks.
  const Vector2 whole = look.size + Vector2{0, look.lipHeight};
  GameObject* o = UIObject(scene, parent, name, {0.5f, 0.5f}, whole, position);
  auto& button = o->AddComponent<platform::Button>();
  button.clickOnEnter = true;
  // Taken from the height, so buttons of different sizes keep the same roundness; 168 gives about
  // 54. Lip and face share it so their outlines match.
  const float radius = look.size.y * 0.32f;
  // Face and lip have equal size and are shifted half a lip apart from the centre. With a lip of
  // 14 they sit at +7 and -7, leaving a 14-pixel strip of lip below the face.
  const Vector2 faceUp{0, look.lipHeight / 2};
  RoundedRect(scene, o, "Lip", panel, look.size, {0, -look.lipHeight / 2}, look.lip, radius);
  platform::UIImage& face =
      RoundedRect(scene, o, "Face", panel, look.size, faceUp, look.face, radius);
  // A soft light on the face's upper half reads as a raised, glossy surface.
  RoundedRect(scene, &face.gameObject(), "Shine", panel, {look.size.x - 24, look.size.y * 0.44f},
              {0, look.size.y * 0.2f}, {1, 1, 1, 0.16f}, radius * 0.7f);
  // Label and shine are children of the face, so they sink with it.
  platform::UIText& text = Label(scene, &face.gameObject(), "Label", {0.5f, 0.5f}, look.size,
                                 {0, 2}, look.fontSize, Color::White(), label);
  text.outline = true;
  text.outlineWidth = 4;
  text.outlineColor = look.lip;

  auto& sink = o->AddComponent<ButtonFace>();
  sink.button = &button;
  sink.face = face.gameObject().GetComponent<platform::RectTransform>();
  sink.faceImage = &face;
  sink.upPosition = faceUp;
  // A full lip height takes the face from +7 to -7, exactly onto the lip.
  sink.depth = look.lipHeight;
  sink.upColor = look.face;
  // Only the colour channels darken; alpha is kept, so a held button is no more transparent.
  sink.downColor = {look.face.r * kPressedShade, look.face.g * kPressedShade,
                    look.face.b * kPressedShade, look.face.a};
  return button;
}

}  // namespace content
