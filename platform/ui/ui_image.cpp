#include "platform/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace platform {

ImageCut CutImage(const Rect& screen, RectInt region, ImageType type, FillMethod method,
                  FillOrigin origin, float fillAmount) {
  if (type == ImageType::Simple) return {screen, region};
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  ImageCut cut{screen, region};
  if (method == FillMethod::Horizontal) {
    const int kept = static_cast<int>(std::lround(static_cast<float>(region.width) * amount));
    const float w = region.width > 0
                        ? screen.width * static_cast<float>(kept) / static_cast<float>(region.width)
                        : 0.0f;
    cut.region.width = kept;
    cut.screen.width = w;
    if (origin == FillOrigin::End) {
      cut.region.x = region.x + region.width - kept;
      cut.screen.x = screen.xMax() - w;
    }
  } else {
    const int kept = static_cast<int>(std::lround(static_cast<float>(region.height) * amount));
    const float h = region.height > 0 ? screen.height * static_cast<float>(kept) /
                                            static_cast<float>(region.height)
                                      : 0.0f;
    cut.region.height = kept;
    cut.screen.height = h;
    // Screen and texture rows both run downward, so filling from the bottom
    // keeps the last rows of each.
    if (origin == FillOrigin::Start) {
      cut.region.y = region.y + region.height - kept;
      cut.screen.y = screen.yMax() - h;
    }
  }
  return cut;
}

Rect FitAspect(const Rect& screen, RectInt region) {
  if (region.width <= 0 || region.height <= 0 || screen.width <= 0 || screen.height <= 0)
    return screen;
  const auto width = static_cast<float>(region.width);
  const auto height = static_cast<float>(region.height);
  const float s = std::min(screen.width / width, screen.height / height);
  const float w = width * s, h = height * s;
  return {screen.x + (screen.width - w) * 0.5f, screen.y + (screen.height - h) * 0.5f, w, h};
}

}  // namespace platform
