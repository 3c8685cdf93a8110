#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/frame_pacer.h"
#include "platform/backend/sdl/font_locator.h"
#include "platform/core/color.h"

// The app includes this header, and only this folder may see SDL itself.
struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class FontSet;
class SceneRenderer;

/// A real window: a resizable, high-DPI aware portrait window drawn with
/// SDL's software renderer (or the one SDL_RENDER_DRIVER names). Touches come
/// from SDL finger events only; the left mouse button arrives as the first
/// finger (SDL's mouse-to-touch), and SDL's touch-to-mouse copies are turned
/// off so nothing arrives twice. The Screen
/// is the drawable size in pixels, so touches, camera and canvas agree on
/// high-DPI displays. Closing the window quits; Escape and Android's back key are keys
/// like the others, and the window losing the focus or being minimised is reported to the input.
class SdlBackend : public Backend {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Pomelo";
    /// Empty names are looked up through fontconfig.
    FontFiles fonts;
    /// A window that is never shown, for runs under a dummy video driver.
    bool hidden = false;
    /// What the window shows from the moment it opens until the first frame is drawn.
    Color background{0, 0, 0, 1};
    /// Refuses SDL's dummy and offscreen video drivers, whose windows nobody sees, unless
    /// SDL_VIDEODRIVER names one of them.
    bool requireDisplay = false;
  };

  /// Why Create failed.
  enum class Failure {
    None,
    NoDisplay,  // no video driver that shows a window could start
    Other,      // SDL, the window, its renderer or the fonts
  };

  /// Opens the window; null with a message (and why, in `failure`) when SDL, the window or the
  /// fonts fail.
  static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error,
                                            Failure* failure = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// Feeds this frame's finger events to `input` and the drawable size to `screen`; false once the
  /// player quits.
  bool PollEvents(long long frame, Input& input, Screen& screen) override;
  /// Sleeps to the next frame's deadline at the app's target frame rate (the display's refresh
  /// rate when it sets none, presenting with vsync then) and returns how long the last frame
  /// lasted, by SDL's performance counter: exactly one period when it started on time.
  float FrameDelta(const Application& app) override;
  /// Draws the scene, takes a requested screenshot and presents the frame, when it looks any
  /// different from the last one presented, or the window was exposed or resized since; otherwise
  /// the window keeps showing that very picture.
  void Render(Scene& scene) override;
  /// Frames presented so far.
  std::uint64_t presents() const { return presents_; }

  /// Writes the next drawn frame to a PNG (before it is presented).
  void RequestScreenshot(std::filesystem::path path) { screenshotPath_ = std::move(path); }
  /// Empty, or why the last screenshot failed.
  const std::string& screenshotError() const { return screenshotError_; }
  /// The SDL window, for the app's own needs (title, icon, size).
  SDL_Window* window() const { return window_; }
  /// The window's SDL renderer.
  SDL_Renderer* renderer() const { return renderer_; }
  /// What draws the scene into the window.
  SceneRenderer& sceneRenderer() { return *scene_; }
  /// The input pointer id of an SDL finger (touch device id, finger id).
  static std::int64_t PointerId(std::int64_t touch, std::int64_t finger);

 private:
  SdlBackend();
  void Release();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<SceneRenderer> scene_;
  bool videoStarted_ = false;
  FramePacer pacer_;
  int vsync_ = -1;
  bool redraw_ = true;  // exposed, resized or never drawn: the next frame is presented
  std::uint64_t presents_ = 0;
  std::optional<std::filesystem::path> screenshotPath_;
  std::string screenshotError_;
};

}  // namespace platform
