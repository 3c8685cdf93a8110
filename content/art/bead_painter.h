#pragma once

#include <optional>

#include "content/art/paint_math.h"
#include "content/art/symbol_painter.h"
#include "platform/render/image.h"

namespace content::art {

/// Every bead's size, plain, rainbow or with a symbol.
inline constexpr PixelSize kBeadSize{128, 128};

/// A glossy bead, 128x128: a disc of `body` lit from the upper left as a
/// translucent candy sphere, with a dark rim and a highlight; `symbol` on top when given.
platform::Image PaintPlainBead(Color body, std::optional<BeadSymbol> symbol = std::nullopt);
/// The same bead with the hue running around the disc, paler in the middle.
platform::Image PaintRainbowBead(std::optional<BeadSymbol> symbol = std::nullopt);

}  // namespace content::art
