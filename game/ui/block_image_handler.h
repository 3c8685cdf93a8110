#pragma once

#include "game/base/color_type.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/sequence/sequence.h"

namespace platform {
class GameObject;
class RectTransform;
class UIImage;
}  // namespace platform

namespace Pomelo {

class ThemeContainer;

/// One image of the next-bead preview: shows a colour and runs the two
/// exchange animations. Positions are the object's local position in its
/// parent's reference pixels; the image's RectTransform follows it, so the
/// slot panels and the image must be anchored at their parents' centres.
class BlockImageHandler : public platform::Component {
 public:
  /// Scale units a second of the vanish-and-reappear.
  static constexpr float kFirstBlockSpeed = 50;
  /// Reference pixels a second of the slide-across; its scale moves 25 times slower.
  static constexpr float kSecondBlockSpeed = 1000;

  /// The colour shown.
  ColorType colorType() const { return colorType_; }
  /// Shows `value`'s bead picture from the theme.
  void SetColorType(ColorType value, const ThemeContainer& theme);

  /// Shrinks to nothing, moves under `parent` at `endPosition`, grows to
  /// `endScale`. Ignored while an earlier one is held (until StopFirstBlockAnimation).
  void StartFirstBlockAnimation(platform::Vector3 endScale, platform::Vector3 endPosition,
                                platform::GameObject* parent);
  /// Ends the held vanish-and-reappear where it stands and forgets it.
  void StopFirstBlockAnimation();
  /// Moves under `parent` keeping its placement, then slides to `endPosition`
  /// and `endScale`. Ignored while an earlier one is held (until StopSecondBlockAnimation).
  void StartSecondBlockAnimation(platform::Vector3 endScale, platform::Vector3 endPosition,
                                 platform::GameObject* parent);
  /// Ends the held slide-across where it stands and forgets it.
  void StopSecondBlockAnimation();

  /// Sets the local position and moves the image's rectangle with it.
  void SetLocalPosition(platform::Vector3 localPosition);
  /// True while a vanish-and-reappear started on this image has not ended.
  bool IsFirstBlockAnimationRunning() const { return IsRunning(firstBlockAnimation_); }
  /// True while a slide-across started on this image has not ended.
  bool IsSecondBlockAnimationRunning() const { return IsRunning(secondBlockAnimation_); }

 protected:
  void Awake() override;

 private:
  platform::Sequence IFirstBlockAnimation(platform::Vector3 endScale, platform::Vector3 endPosition,
                                          platform::GameObject* parent);
  platform::Sequence ISecondBlockAnimation(platform::Vector3 endScale,
                                           platform::Vector3 endPosition,
                                           platform::GameObject* parent);

  ColorType colorType_ = ColorType::RED;
  platform::SequenceHandle secondBlockAnimation_;
  platform::SequenceHandle firstBlockAnimation_;
  platform::UIImage* image_ = nullptr;
  platform::RectTransform* rect_ = nullptr;
};

}  // namespace Pomelo
