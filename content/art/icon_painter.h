#pragma once

#include "content/art/paint_math.h"
#include "platform/render/image.h"

namespace content::art {

inline constexpr PixelSize kArrowSize{96, 72};
inline constexpr PixelSize kHandSize{128, 176};
inline constexpr PixelSize kStarSize{128, 128};
inline constexpr PixelSize kCheckSize{96, 96};
inline constexpr PixelSize kRedLineSize{128, 16};
inline constexpr PixelSize kConfettiSize{32, 16};
inline constexpr PixelSize kParticleSize{64, 64};
inline constexpr PixelSize kPanelSize{96, 96};

/// A white arrow pointing down, 96x72, with a soft drop shadow.
platform::Image PaintArrow();
/// A cartoon hand pointing up, 128x176; the fingertip is at the top centre.
platform::Image PaintHand();
/// A bevelled five-pointed star, 128x128: `body` at the rim, `light` on the facets.
platform::Image PaintStar(Color body, Color light);
/// The same star's place with none in it, 128x128: flat grey, a darker rim, a shade under its
/// upper edge as if pressed into the card. No hue, no gloss: it reads as a star still to win.
platform::Image PaintEmptyStar();
/// A green disc with a white tick, 96x96.
platform::Image PaintCheck();
/// A glowing red line, 128x16, uniform left to right.
platform::Image PaintRedLine();
/// A white rounded confetti strip, 32x16.
platform::Image PaintConfetti();
/// A white soft round particle, 64x64, with gaussian alpha.
platform::Image PaintParticle();
/// The plain white rounded panel, 96x96 with 36 px corners.
platform::Image PaintPanel();

}  // namespace content::art
