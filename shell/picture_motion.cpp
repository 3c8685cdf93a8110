/*
 * Turns the time since the part was enabled into a pose and applies that pose to its place, scale
 * and alpha. The resting place and colour are captured once in Awake, and each frame's pose is
 * worked out afresh against them, so nothing accumulates from frame to frame. OnEnable winds the
 * clock back and applies the first pose at once, without waiting for an Update.
 */
#include "shell/picture_motion.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "shell/player_prefs.h"

namespace {

// Slow out of one pose, slow into the next.
float Ease(float k) { return k * k * (3 - 2 * k); }

PictureMotion::Pose Between(const PictureMotion::Pose& a, const PictureMotion::Pose& b, float k) {
  const float e = Ease(k);
  // Time runs linearly; only what is seen is eased.
  return {.at = a.at + (b.at - a.at) * k,
          .shift = a.shift + (b.shift - a.shift) * e,
          .scale = a.scale + (b.scale - a.scale) * e,
          .alpha = a.alpha + (b.alpha - a.alpha) * e};
}

}  // namespace

void PictureMotion::Awake() {
  runsWhilePaused = true;
  rect_ = GetComponent<platform::RectTransform>();
  image_ = GetComponent<platform::UIImage>();
  if (rect_) rest_ = rect_->anchoredPosition;
  if (image_) color_ = image_->color;
}

void PictureMotion::OnEnable() {
  elapsed_ = 0;
  Apply(PoseAt(0));
}

void PictureMotion::Update() {
  elapsed_ += engine().time->deltaTime;
  Apply(PoseAt(elapsed_));
}

PictureMotion::Pose PictureMotion::PoseAt(float seconds) const {
  const bool still = engine().settings && ReadPlayerPrefs(*engine().settings).reducedMotion;
  // The default pose is the resting one. Testing for not above zero also catches a NaN period
  // before fmod divides by it.
  if (still || poses.empty() || !(period > 0)) return {};
  if (seconds < delay) return poses.front();
  const float t = std::fmod(seconds - delay, period);
  for (std::size_t i = 0; i + 1 < poses.size(); ++i) {
    const Pose& a = poses[i];
    const Pose& b = poses[i + 1];
    if (t < b.at) return b.at > a.at ? Between(a, b, (t - a.at) / (b.at - a.at)) : b;
  }
  // From the last pose back round to the first.
  const Pose& last = poses.back();
  // With period 2 and the last pose at 1.5, t = 1.75 is halfway back to the first.
  const float left = period - last.at;
  return left > 0 ? Between(last, poses.front(), (t - last.at) / left) : last;
}

void PictureMotion::Apply(const Pose& pose) {
  if (rect_) rect_->anchoredPosition = rest_ + pose.shift;
  transform().SetLocalScale({pose.scale, pose.scale, pose.scale});
  if (image_) image_->color = color_.WithAlpha(color_.a * pose.alpha);
}
