#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

/// Moves one part of a how-to-play picture round a loop, so the page shows what its words say
/// (a bead falling down its column, a group bursting). The part is built at its resting pose;
/// the keys are poses against it, eased from one to the next, and the loop starts again from
/// the first each time the page shows. With reduced motion on, the part stands at rest: the
/// picture is the still one. It runs while the game is paused, as the how-to-play does.
class PictureMotion : public platform::Component {
 public:
  struct Pose {
    float at = 0;                   // seconds into the loop
    platform::Vector2 shift{0, 0};  // from the resting place, in reference pixels
    float scale = 1;
    float alpha = 1;  // times the picture's own
  };

  /// In time order, the first at 0; the loop lasts `period` and eases from the last back to
  /// the first over what remains of it.
  std::vector<Pose> poses;
  float period = 2;
  /// Seconds the part waits, at its first pose, each time the page shows: parts of one picture
  /// start one after another.
  float delay = 0;

  /// The pose at `seconds` since the page showed (with reduced motion: at rest).
  Pose PoseAt(float seconds) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(const Pose& pose);

  platform::RectTransform* rect_ = nullptr;
  platform::UIImage* image_ = nullptr;
  platform::Vector2 rest_{0, 0};
  platform::Color color_ = platform::Color::White();
  float elapsed_ = 0;
};
