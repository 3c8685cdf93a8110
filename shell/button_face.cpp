/*
 * Each update copies the button's pressed state into down_, and only the change from up to down
 * plays the cue, once per press.
 */
#include "shell/button_face.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "shell/sound_cue.h"

void ButtonFace::Update() {
  const bool wasDown = down_;
  down_ = button && button->isPressed();
  if (down_ && !wasDown) PlayCue(engine(), SoundCue::Button);
  if (face) face->anchoredPosition = upPosition - platform::Vector2{0, down_ ? depth : 0.0f};
  if (faceImage) faceImage->color = down_ ? downColor : upColor;
}
