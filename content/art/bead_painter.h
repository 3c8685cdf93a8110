#pragma once

#include "content/art/paint_math.h"
#include "platform/render/image.h"

namespace content::art {

/// A glossy bead, 128x128: a disc of `body` lit from the upper left as a
/// translucent candy sphere, with a dark rim and a highlight.
platform::Image PaintPlainBead(Color body);
/// The same bead with the hue running around the disc, paler in the middle.
platform::Image PaintRainbowBead();

}  // namespace content::art
