#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/frame_pacer.h"
#include "platform/backend/sdl/font_locator.h"
#include "platform/backend/sdl/window_place.h"
#include "platform/core/color.h"
#include "platform/render/image.h"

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
/// off so nothing arrives twice. The Screen is the viewport's size in
/// drawable pixels (not the window's size, which high-DPI displays scale), so
/// touches, camera, canvas and text agree with the pixels shown. F11 or
/// Alt+Enter switches between the window and the desktop's full screen.
/// Closing the window quits; Escape and Android's back key are keys like the
/// others, and the window losing the focus or being minimised is reported to
/// the input.
class SdlBackend : public Backend {
 public:
  struct Options {
    /// The window's shape, and how much of the display it takes when it opens at its default.
    WindowShape shape;
    /// Where the window was last (position and size in window units, as windowPlace() gave
    /// them), asked once video has started and before the window opens, so a run with no display
    /// asks nothing. Unset, none, or a place not wholly on one display: the window opens at its
    /// default on the first display.
    std::function<std::optional<RectInt>()> placement;
    /// Asked once video has started, before the window opens (and before `placement`): false
    /// stops there, with no window shown, and Create fails with `error` as it was left. For what
    /// the app readies while SDL starts and must have before a window is worth opening.
    std::function<bool(std::string* error)> ready;
    /// The widest the scene's screen gets, width over height: a wider drawable (a landscape
    /// window) shows it centred at this shape and the full height, on the camera's background.
    /// 0: the whole drawable.
    float widestAspect = 0;
    std::string title = "Pomelo";
    /// Empty names are looked up through fontconfig.
    FontFiles fonts;
    /// When set, gives the fonts in place of `fonts`, asked once the window shows its background:
    /// fonts looked up on another thread meanwhile never hold the window back.
    std::function<FontFiles()> awaitFonts;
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

  /// Readies the process for a window: call before any other thread starts, since it sets the
  /// environment. The game reads keys, never typed text, so X's compose table (thousands of
  /// lines libX11 parses as SDL opens the display) is left empty unless XCOMPOSEFILE names one;
  /// and without a session bus (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus) SDL is
  /// kept from having D-Bus launch one as video starts.
  static void PrepareProcess();
  /// Opens the window; null with a message (and why, in `failure`) when SDL, the window or the
  /// fonts fail.
  static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error,
                                            Failure* failure = nullptr);
  /// Whether a frame with more than the background has been drawn and presented.
  bool pictured() const { return pictured_; }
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
  /// A new renderer for the window, after the old one's drawing surface was lost (a browser's
  /// WebGL context taken away and given back): every texture goes up again as it is next drawn,
  /// and the next frame is drawn whatever it shows. False, with why, when none can be made.
  bool RenewRenderer(std::string* error);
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

  /// The window's position and size in window units, as last seen neither full screen nor
  /// maximised nor minimised: where to open it next time.
  RectInt windowPlace() const { return windowed_; }
  /// Where the scene's screen is in the drawable, in drawable pixels, as of the last PollEvents.
  RectInt viewport() const { return viewport_; }
  /// True while the window covers the desktop.
  bool fullscreen() const;
  /// Between the window and the desktop's full screen.
  void ToggleFullscreen();

 private:
  SdlBackend();
  void Release();
  /// Keeps the window's place while it is a plain window.
  void NoteWindowPlace();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<SceneRenderer> scene_;
  bool videoStarted_ = false;
  FramePacer pacer_;
  int vsync_ = -1;
  bool redraw_ = true;     // exposed, resized or never drawn: the next frame is presented
  bool pictured_ = false;  // a frame with more than the background has been drawn
  std::uint64_t presents_ = 0;
  float widestAspect_ = 0;
  RectInt viewport_;
  RectInt windowed_;
  bool frameAtPlace_ = false;  // the window manager places a new window's frame, not its inside
  std::optional<std::filesystem::path> screenshotPath_;
  std::string screenshotError_;
};

}  // namespace platform
