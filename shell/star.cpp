#include "shell/star.h"

#include <algorithm>
#include <array>

#include "platform/core/time.h"
#include "platform/core/vec.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_image.h"

namespace {
constexpr float kPopScale = 1.3f;
constexpr float kEaseRate = 10;  // the part of the way covered a second, before clamping
constexpr float kCloseEnough = 0.01f;
}  // namespace

void Star::Awake() { image_ = GetComponent<platform::UIImage>(); }

void Star::StarAnim() {
  if (animDone) return;
  animDone = true;
  StartSequence(StarAnimCo());
}

void Star::Reset() {
  if (image_) image_->sprite = blueSprite;
  animDone = false;
}

platform::Sequence Star::StarAnimCo() {
  const std::array<platform::Vector3, 2> targets{platform::Vector3{kPopScale, kPopScale, kPopScale},
                                                 platform::Vector3::One()};
  if (image_) image_->sprite = yellowSprite;
  // Eases toward each target by a fixed part of the way a frame: quick at
  // first, settling softly; the way back starts in the frame the pop ends.
  for (const platform::Vector3& target : targets) {
    while ((transform().localScale() - target).Magnitude() > kCloseEnough) {
      const float k = std::clamp(engine().time->deltaTime * kEaseRate, 0.0f, 1.0f);
      const platform::Vector3 scale = transform().localScale();
      transform().SetLocalScale(scale + (target - scale) * k);
      co_await platform::WaitFrame{};
    }
  }
  transform().SetLocalScale(platform::Vector3::One());
}
