#include "platform/backend/sdl/web_backend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/core/screen.h"

namespace platform {

namespace {

constexpr float kStep = 1.0f / 60;
// The page stops asking for frames while its tab is hidden; the time away is not play.
constexpr double kLongestFrameMs = 100;

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const SdlBackend::Options& options, bool fixedStep,
                                               std::string* error) {
  // SDL reads this hint when a renderer is created, so it has to be set before the window is
  // opened.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  std::unique_ptr<SdlBackend> window = SdlBackend::Create(options, error);
  if (!window) return nullptr;
  return std::unique_ptr<WebBackend>(new WebBackend(std::move(window), fixedStep));
}

WebBackend::WebBackend(std::unique_ptr<SdlBackend> window, bool fixedStep)
    : window_(std::move(window)), fixedStep_(fixedStep) {}

bool WebBackend::PollEvents(long long frame, Input& input, Screen& screen) {
  const bool keepGoing = window_->PollEvents(frame, input, screen);
  // The page's own word on how many pixels make a CSS pixel.
  const double ratio = emscripten_get_device_pixel_ratio();
  if (ratio > 0) screen.pixelsPerPoint = static_cast<float>(ratio);
  return keepGoing;
}

float WebBackend::FrameDelta(const Application& /*app*/) {
  const double now = emscripten_get_now();
  const double last = lastMs_;
  lastMs_ = now;
  // lastMs_ starts at -1, so the first frame, with nothing to measure from, lasts one step.
  if (fixedStep_ || last < 0) return kStep;
  // A gap of 250 ms counts as 100 and gives 0.1 s.
  return static_cast<float>(std::clamp(now - last, 0.0, kLongestFrameMs) / 1000.0);
}

void WebBackend::Render(Scene& scene) { window_->Render(scene); }

}  // namespace platform
