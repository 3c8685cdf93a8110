#pragma once

#include "platform/render/image.h"

namespace platform {

/// A `width` x `height` copy of `region` of `source`, resampled with a tent
/// filter as wide as the shrink (so shrinking averages every texel and
/// enlarging interpolates), in premultiplied alpha so clear texels add no
/// colour. Never reads outside `region`, so atlas neighbours cannot bleed in.
Image ScaleRegion(const Image& source, RectInt region, int width, int height);

}  // namespace platform
