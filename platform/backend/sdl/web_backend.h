#pragma once

#include <memory>

#include "platform/app/backend.h"
#include "platform/backend/sdl/sdl_backend.h"

namespace platform {

/// The window in a browser page: SDL's canvas, with the frames driven by the page's animation
/// frames instead of a sleep (a browser tab must never block). Events and drawing are the
/// window's own: SDL tells a hidden tab as a hidden window, which the window reads as a lost
/// focus.
class WebBackend : public Backend {
 public:
  /// Opens the page's canvas as the window, drawn with WebGL at the device's pixel density
  /// (SDL's software framebuffer would be a page pixel for each game pixel, and blurred); null
  /// with a message when it cannot. `fixedStep`: every frame lasts exactly 1/60 s, as headless,
  /// for runs that must match one frame for one frame; otherwise a frame lasts as long as the
  /// page took to ask for it.
  static std::unique_ptr<WebBackend> Create(const SdlBackend::Options& options, bool fixedStep,
                                            std::string* error);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool PollEvents(long long frame, Input& input, Screen& screen) override;
  float FrameDelta(const Application& app) override;
  void Render(Scene& scene) override;

  SdlBackend& window() { return *window_; }

 private:
  WebBackend(std::unique_ptr<SdlBackend> window, bool fixedStep);
  std::unique_ptr<SdlBackend> window_;
  bool fixedStep_;
  double lastMs_ = -1;
};

}  // namespace platform
