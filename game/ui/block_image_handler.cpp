/*
 * Drives one preview image through two coroutine motions, each advanced once a frame by the
 * frame's delta time. A handle per motion marks it as held, even after it has finished, so a
 * motion starts again only after its own stop has cleared the handle. Both motions change the
 * parent on the way and write positions through SetLocalPosition, which keeps the transform and
 * the rectangle on the same point.
 */
#include "game/ui/block_image_handler.h"

#include "game/base/theme_container.h"
#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace Pomelo {

// Either can be null on an object without that component; the later uses test for it.
void BlockImageHandler::Awake() {
  image_ = GetComponent<platform::UIImage>();
  rect_ = GetComponent<platform::RectTransform>();
}

void BlockImageHandler::SetColorType(ColorType value, const ThemeContainer& theme) {
  colorType_ = value;
  if (image_) image_->sprite = theme.BeadSprite(ToInt(value));
}

void BlockImageHandler::SetLocalPosition(platform::Vector3 localPosition) {
  transform().SetLocalPosition(localPosition);
  // The canvas lays out by the rectangle, the motions think in local
  // positions: keep the two the same point.
  if (rect_) rect_->anchoredPosition = localPosition.xy();
}

void BlockImageHandler::StartFirstBlockAnimation(platform::Vector3 endScale,
                                                 platform::Vector3 endPosition,
                                                 platform::GameObject* parent) {
  // A finished animation keeps its handle on purpose: only the matching stop frees the image.
  if (firstBlockAnimation_) return;
  firstBlockAnimation_ = StartSequence(IFirstBlockAnimation(endScale, endPosition, parent));
}

void BlockImageHandler::StopFirstBlockAnimation() {
  if (!firstBlockAnimation_) return;
  StopSequence(firstBlockAnimation_);
  // Without this the next start would see a held handle and do nothing.
  firstBlockAnimation_ = {};
}

void BlockImageHandler::StartSecondBlockAnimation(platform::Vector3 endScale,
                                                  platform::Vector3 endPosition,
                                                  platform::GameObject* parent) {
  if (secondBlockAnimation_) return;
  secondBlockAnimation_ = StartSequence(ISecondBlockAnimation(endScale, endPosition, parent));
}

void BlockImageHandler::StopSecondBlockAnimation() {
  if (!secondBlockAnimation_) return;
  StopSequence(secondBlockAnimation_);
  secondBlockAnimation_ = {};
}

platform::Sequence BlockImageHandler::IFirstBlockAnimation(platform::Vector3 endScale,
                                                           platform::Vector3 endPosition,
                                                           platform::GameObject* parent) {
  const float speed = kFirstBlockSpeed;
  const platform::Vector3 zero{};
  platform::Transform& t = transform();
  // The test is exact, so the loop relies on MoveTowards returning the target itself once it is
  // within one step. At 60 frames a second a step is 50 / 60, about 0.83.
  while (!(t.localScale() == zero)) {
    t.SetLocalScale(platform::MoveTowards(t.localScale(), zero, speed * engine().time->deltaTime));
    co_await platform::WaitFrame{};
  }
  // Invisible now, so the jump to the other slot is never seen.
  gameObject().SetParent(parent, true);
  // After SetParent, because endPosition is measured in the new parent.
  SetLocalPosition(endPosition);
  while (!(t.localScale() == endScale)) {
    t.SetLocalScale(
        platform::MoveTowards(t.localScale(), endScale, speed * engine().time->deltaTime));
    co_await platform::WaitFrame{};
  }
}

platform::Sequence BlockImageHandler::ISecondBlockAnimation(platform::Vector3 endScale,
                                                            platform::Vector3 endPosition,
                                                            platform::GameObject* parent) {
  const float speed = kSecondBlockSpeed;
  platform::Transform& t = transform();
  gameObject().SetParent(parent, true);
  // The new parent changes the local numbers though the image stays in place; writing them back
  // brings the rectangle's anchoredPosition along.
  SetLocalPosition(t.localPosition());
  // Only the position ends the loop. A slide of 200 pixels takes about 0.2 s, in which the scale,
  // at 1000 / 25 = 40 a second, can move about 8.
  while (!(t.localPosition() == endPosition)) {
    const float dt = engine().time->deltaTime;
    SetLocalPosition(platform::MoveTowards(t.localPosition(), endPosition, speed * dt));
    t.SetLocalScale(platform::MoveTowards(t.localScale(), endScale, speed / 25 * dt));
    co_await platform::WaitFrame{};
  }
  // The scale moves slower than the position: land both exactly.
  SetLocalPosition(endPosition);
  t.SetLocalScale(endScale);
}

}  // namespace Pomelo
