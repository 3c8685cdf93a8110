#pragma once

#include <array>
#include <cstdint>

#include "platform/core/color.h"
#include "platform/render/image.h"
#include "platform/render/rect.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace platform {

/// Simple draws the whole sprite; Filled draws the part `fillAmount` asks for;
/// Sliced keeps the sprite's edges and corners their size and stretches only
/// its middle, so one rounded picture makes panels of any size.
enum class ImageType : std::uint8_t { Simple, Filled, Sliced };
enum class FillMethod : std::uint8_t { Horizontal, Vertical };
/// Where a fill grows from: Start is the left (horizontal) or bottom
/// (vertical) edge, End the right or top edge.
enum class FillOrigin : std::uint8_t { Start, End };

/// A picture on a canvas, stretched over its RectTransform's rectangle and
/// multiplied by a colour; with no sprite, a plain rectangle of the colour.
class UIImage : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  /// 0..1 of the picture shown when Filled.
  float fillAmount = 1;
  /// Sliced: texels kept whole on each side of the sprite...
  int sliceBorder = 0;
  /// ...drawn this many reference pixels per texel.
  float sliceScale = 1;
  /// Shrinks the drawn rectangle to the sprite's proportions, centred.
  bool preserveAspect = false;
  /// Catches taps on its rectangle so they reach nothing under it (a modal
  /// backdrop); off by default so decoration never swallows a tap on the board.
  bool raycastTarget = false;
};

/// What to draw of a sprite for a screen rectangle: the part of the region
/// (texture pixels) and the part of the rectangle (screen pixels, y down).
struct ImageCut {
  Rect screen;
  RectInt region;
};

/// The cut for an image of `type` over `screen`: all of it for Simple, and for
/// Filled the part of `region` that `fillAmount` keeps (whole texture pixels)
/// with the matching part of the rectangle, so the picture is clipped, not squeezed.
ImageCut CutImage(const Rect& screen, RectInt region, ImageType type, FillMethod method,
                  FillOrigin origin, float fillAmount);
/// The nine parts of a sliced image over `screen`, row by row from the top:
/// the corners `borderTexels` of `region` square drawn `borderPixels` square,
/// the edges stretched along, the middle both ways. A rectangle too small for
/// two borders shrinks them alike, so the corners keep their shape. Parts of
/// no size are left with an empty rectangle.
std::array<ImageCut, 9> SliceImage(const Rect& screen, RectInt region, int borderTexels,
                                   float borderPixels);
/// The largest rectangle of the sprite's proportions centred in `screen`.
Rect FitAspect(const Rect& screen, RectInt region);

}  // namespace platform
