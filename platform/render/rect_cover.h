#pragma once

#include <vector>

#include "platform/render/image.h"

namespace platform {

/// Rectangles that cover every pixel of `rects` and few others, none overlapping another: their
/// union cut into bands where its edges change, each band's spans stacked onto the same span
/// above, then neighbours joined wherever the box around the two adds at most an eighth of their
/// own pixels and overlaps no other. Empty rectangles are left out.
std::vector<RectInt> DisjointCover(const std::vector<RectInt>& rects);

}  // namespace platform
