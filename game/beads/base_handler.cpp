#include "game/beads/base_handler.h"

#include "platform/core/time.h"
#include "platform/core/vec.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/game_object.h"
#include "shell/canvas_controller.h"

namespace Pomelo {

void BaseHandler::SetShadow(const platform::Sprite& sprite) {
  if (!shadow) return;
  shadow->sprite = sprite;
  shadow->gameObject().SetActive(true);
  shadow->SetEnabled(true);
}

void BaseHandler::SetWarningWash(const platform::Sprite& sprite) {
  if (redLineWash && sprite) redLineWash->sprite = sprite;
}

bool BaseHandler::LevelOver() const { return hud_->isFinished(); }

void BaseHandler::StartRedLineAnimation(const CanvasController& hud) {
  hud_ = &hud;
  if (IsRunning(redLineAnimation)) return;
  redLineAnimation = StartSequence(IStartRedLineAnimation());
}

void BaseHandler::SetRedLineAlpha(float alpha) {
  for (platform::SpriteRenderer* line : redLineSprites) line->color.a = alpha;
}

// Only the last sprite is watched to tell when a fade is complete; every
// sprite takes the same alpha.
platform::Sequence BaseHandler::IStartRedLineAnimation() {
  SetRedLineAlpha(0);
  if (redLines) redLines->SetActive(true);
  if (redLineSprites.empty()) co_return;
  const platform::SpriteRenderer& watched = *redLineSprites.back();
  const float speed = 2;
  float alphaValue = 0;
  for (;;) {
    // Once the level is over the board is a still picture behind its card: the lines stay lit,
    // and the window has nothing new to draw.
    if (LevelOver()) {
      SetRedLineAlpha(1);
      co_await platform::WaitFrame{};
      continue;
    }
    while (watched.color.a != 1.0f && !LevelOver()) {
      alphaValue = platform::MoveTowards(alphaValue, 1.0f, speed * engine().time->deltaTime);
      SetRedLineAlpha(alphaValue);
      co_await platform::WaitFrame{};
    }
    alphaValue = 1;
    while (watched.color.a != 0.0f && !LevelOver()) {
      alphaValue = platform::MoveTowards(alphaValue, 0.0f, speed * engine().time->deltaTime);
      SetRedLineAlpha(alphaValue);
      co_await platform::WaitFrame{};
    }
    // Vanished: one frame more before the lines come back.
    co_await platform::WaitFrame{};
    alphaValue = 0;
  }
}

void BaseHandler::StopRedLineAnimation() {
  if (redLineAnimation) {
    StopSequence(redLineAnimation);
    redLineAnimation = {};
  }
  if (redLines) redLines->SetActive(false);
}

}  // namespace Pomelo
