/*
 * Slides a UI element by changeAmount while its text fades from colorStartAlpha to opaque. Awake
 * captures the place and colours that starting and stopping rely on. ButtonAnimation runs
 * MovePosition as a sequence of its own and waits for it; disabling stops both and puts the start
 * state back.
 */
#include "shell/fading_text.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"

void FadingText::Awake() {
  rectTransform = GetComponent<platform::RectTransform>();
  text = GetComponent<platform::UIText>();
  if (rectTransform) startPos = rectTransform->anchoredPosition;
  const platform::Color c = text ? text->color : platform::Color::White();
  startCol = c.WithAlpha(colorStartAlpha);
  endCol = c.WithAlpha(1);
  if (text) text->color = startCol;
}

void FadingText::OnEnable() {
  if (startOnEnable) StartButtonAnimation();
}

void FadingText::OnDisable() { StopButtonAnimation(); }

void FadingText::StartButtonAnimation() {
  isAnimationRunning = true;
  StartSequence(ButtonAnimation());
}

void FadingText::StopButtonAnimation() {
  // The flag stays set after a slide has run to its end, so a later stop still restores the start
  // state.
  if (!isAnimationRunning) return;
  isAnimationRunning = false;
  StopAllSequences();
  if (rectTransform) rectTransform->anchoredPosition = startPos;
  if (text) text->color = startCol;
}

platform::Sequence FadingText::ButtonAnimation() {
  const platform::SequenceHandle slide =
      StartSequence(MovePosition(startPos + changeAmount, seconds));
  co_await platform::WaitSequence{slide};
}

platform::Sequence FadingText::MovePosition(platform::Vector2 endPosition, float duration) {
  float elapsed = 0;
  const platform::Vector2 from = rectTransform ? rectTransform->anchoredPosition : startPos;
  while (elapsed < duration) {
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (rectTransform) rectTransform->anchoredPosition = from + (endPosition - from) * k;
    if (text) text->color = platform::Color::Lerp(startCol, endCol, k);
    elapsed += engine().time->deltaTime;
    co_await platform::WaitEndOfFrame{};
  }
  // The loop draws before it adds the frame's time, so k stops short of 1: with quarter-second
  // frames over one second, the last is 0.75. A zero duration skips the loop and lands here at
  // once.
  if (rectTransform) rectTransform->anchoredPosition = endPosition;
  if (text) text->color = endCol;
}
