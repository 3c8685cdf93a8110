#include "platform/backend/sdl/web_backend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

namespace platform {

namespace {

constexpr float kStep = 1.0f / 60;
// The page stops asking for frames while its tab is hidden; the time away is not play.
constexpr double kLongestFrameMs = 100;

// SDL tells a hidden page by the window's shown and hidden events only. The game reads a lost
// focus as the moment to stop, so the page says that too, in order with SDL's own events.
int FocusFromVisibility(void* /*unused*/, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 0;
  const Uint8 seen = e->window.event;
  if (seen != SDL_WINDOWEVENT_HIDDEN && seen != SDL_WINDOWEVENT_SHOWN) return 0;
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = e->window.windowID;
  focus.window.event =
      seen == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  focus.window.timestamp = e->window.timestamp;
  SDL_PushEvent(&focus);
  return 0;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const SdlBackend::Options& options, bool fixedStep,
                                               std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  std::unique_ptr<SdlBackend> window = SdlBackend::Create(options, error);
  if (!window) return nullptr;
  return std::unique_ptr<WebBackend>(new WebBackend(std::move(window), fixedStep));
}

WebBackend::WebBackend(std::unique_ptr<SdlBackend> window, bool fixedStep)
    : window_(std::move(window)), fixedStep_(fixedStep) {
  SDL_AddEventWatch(FocusFromVisibility, nullptr);
}

WebBackend::~WebBackend() { SDL_DelEventWatch(FocusFromVisibility, nullptr); }

bool WebBackend::PollEvents(long long frame, Input& input, Screen& screen) {
  return window_->PollEvents(frame, input, screen);
}

float WebBackend::FrameDelta(const Application& /*app*/) {
  const double now = emscripten_get_now();
  const double last = lastMs_;
  lastMs_ = now;
  if (fixedStep_ || last < 0) return kStep;
  return static_cast<float>(std::clamp(now - last, 0.0, kLongestFrameMs) / 1000.0);
}

void WebBackend::Render(Scene& scene) { window_->Render(scene); }

}  // namespace platform
