#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace platform {
class Button;
}

namespace content {

/// The cards' paper and their ink, shared by the finish cards and the how-to-play.
inline const platform::Color kCard{0.97f, 0.97f, 1.0f, 1.0f};
inline const platform::Color kInk{0.15f, 0.19f, 0.38f, 1.0f};
/// The pause and settings cards: the dim over the game, the blue ribbon and its ink.
inline const platform::Color kMenuBackdrop{0.02f, 0.03f, 0.10f, 0.66f};
inline const platform::Color kMenuRibbon{0.36f, 0.55f, 0.98f, 1.0f};
inline const platform::Color kMenuRibbonInk{0.16f, 0.26f, 0.62f, 1.0f};

/// The least area the pause and settings canvases show whole, in reference pixels: their
/// cards are under 1360 tall. A portrait phone's width fits it as it fits the HUD's
/// 1080 x 1920; a landscape phone's height fits it, which draws these cards larger than
/// the HUD, so their rows of buttons stay a fingertip apart (44 CSS px on an 844 x 390 or
/// 667 x 375 phone held sideways).
inline constexpr platform::Vector2 kMenuReference{1080, 1360};

// The HUD's building blocks, in reference pixels (y up) of a 1080 x 1920 canvas.

/// An object with a rectangle anchored at one point of its parent.
platform::GameObject* UIObject(platform::Scene& scene, platform::GameObject* parent,
                               const char* name, platform::Vector2 anchor, platform::Vector2 size,
                               platform::Vector2 position);
/// An object that fills its parent.
platform::GameObject* Panel(platform::Scene& scene, platform::GameObject* parent, const char* name);
/// Bold text centred in its rectangle.
platform::UIText& Label(platform::Scene& scene, platform::GameObject* parent, const char* name,
                        platform::Vector2 anchor, platform::Vector2 size,
                        platform::Vector2 position, float fontSize, platform::Color color,
                        std::string text = {});
/// A rounded rectangle of `color`, its corners `radius` reference pixels, from
/// the atlas's nine-sliced panel picture.
platform::UIImage& RoundedRect(platform::Scene& scene, platform::GameObject* parent,
                               const char* name, const platform::Sprite& panel,
                               platform::Vector2 size, platform::Vector2 position,
                               platform::Color color, float radius);
/// A soft shadow `spread` reference pixels beyond a rectangle of `size`, from
/// the atlas's soft particle, nine-sliced.
platform::UIImage& SoftShadow(platform::Scene& scene, platform::GameObject* parent,
                              const platform::Sprite& particle, platform::Vector2 size,
                              platform::Vector2 position, float spread, float alpha);

/// How a card with a ribbon looks: its size, and the ribbon across its top
/// with the headline written on it in white, outlined in `ribbonInk`.
struct CardLook {
  platform::Vector2 size;
  platform::Color ribbon;
  platform::Color ribbonInk;
  float ribbonHeight = 250;
  float headlineSize = 76;
};
/// A card of the cards' paper, rounded, with a soft shadow under it and a
/// ribbon across its top; `headline` gets the ribbon's text. Returns the card's
/// face, the parent of what goes on it (its centre is the card's).
platform::GameObject* RibbonCard(platform::Scene& scene, platform::GameObject* parent,
                                 const platform::Sprite& panel, const platform::Sprite& particle,
                                 const CardLook& look, platform::UIText** headline);
/// Where a ribbon card's ribbon ends, in its face's reference pixels (y up from its centre).
float BelowRibbon(const CardLook& look);

/// How a raised button looks: its face, the darker lip under it, the label.
struct ButtonLook {
  platform::Vector2 size{560, 168};
  platform::Color face;
  platform::Color lip;
  float lipHeight = 14;
  float fontSize = 68;
};
/// A raised, rounded button that sinks while held and runs `onClick` on a
/// tap, or on Enter while it is the topmost one shown.
platform::Button& RaisedButton(platform::Scene& scene, platform::GameObject* parent,
                               const char* name, const platform::Sprite& panel,
                               platform::Vector2 position, const ButtonLook& look,
                               const char* label);

}  // namespace content
