#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/backend/sdl/font_set.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/viewport.h"

namespace platform {

namespace {

bool HasEnv(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// The video drivers that can show a window here, in SDL's order. Wayland is left out when it has
// no socket to look for, or libwayland prints why it cannot connect before SDL moves on.
std::string VisibleVideoDrivers() {
  const bool wayland = HasEnv("WAYLAND_DISPLAY") || HasEnv("XDG_RUNTIME_DIR");
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "dummy" || name == "offscreen" || (name == "wayland" && !wayland)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

// The keys the game reads; Escape and a phone's back key are one.
std::optional<Key> GameKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    // The sound keys; plus unshifted is equals.
    case SDLK_m:
      return Key::M;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
      return Key::Plus;
    default:
      break;
  }
  if (key.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;
  // The digit row's and the keypad's 1 to 9, by the key's place, whatever the layout prints on it.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (key.scancode - SDL_SCANCODE_1));
  }
  if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (key.scancode - SDL_SCANCODE_KP_1));
  }
  return std::nullopt;
}

// Mouse positions are window points; the game works in its viewport's drawable pixels.
Vector2 WindowToScreen(SDL_Window* window, int x, int y, int drawableWidth, int drawableHeight,
                       const RectInt& viewport) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(wh) : 1;
  return IntoViewport({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, viewport);
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// Where the window opens, from the displays SDL knows and where it was last.
RectInt OpeningPlace(const SdlBackend::Options& options) {
  std::vector<RectInt> displays, usable;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect whole, free;
    if (SDL_GetDisplayBounds(i, &whole) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &free) != 0) free = whole;
    displays.push_back({whole.x, whole.y, whole.w, whole.h});
    usable.push_back({free.x, free.y, free.w, free.h});
  }
  const std::optional<RectInt> stored = options.placement ? options.placement() : std::nullopt;
  return ChooseWindowPlace(stored, displays, usable, options.shape);
}

// F11, or Alt with either Enter, held or not: a held key's repeats are not presses.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  if (key.keysym.sym == SDLK_F11) return true;
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) != 0;
}

FramePacer::Clock PerformanceCounter() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  return {frequency, [] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); },
          [frequency](std::uint64_t ticks) {
            std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<std::int64_t>(
                static_cast<double>(ticks) * 1e9 / static_cast<double>(frequency))));
          }};
}

}  // namespace

void SdlBackend::PrepareProcess() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
  // SDL joins the session's D-Bus as it starts, for the screen saver and input methods. With no
  // session bus to find, libdbus forks the whole game to run dbus-launch before the window may
  // open, which either fails or starts a bus of the game's own that offers neither; an address no
  // transport takes ends that search at once.
  if (!HasEnv("DBUS_SESSION_BUS_ADDRESS")) {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    const bool sessionBus =
        runtime && *runtime &&
        std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
    if (!sessionBus) SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
#endif
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string* error,
                                               Failure* failure) {
  std::string ignored;
  if (!error) error = &ignored;
  Failure ignoredFailure;
  if (!failure) failure = &ignoredFailure;
  *failure = Failure::Other;
  // Set before SDL starts: the mouse becomes a finger and fingers never
  // become a mouse, so the finger events alone carry every press once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Windows scales a window that does not say it knows the display's density, and blurs it.
  SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");

  // Without a display SDL falls back to its offscreen driver, and the game would run unseen.
  // A driver named in SDL_VIDEODRIVER is the user's choice and is used as it is.
  const bool onlyVisible = options.requireDisplay && !HasEnv("SDL_VIDEODRIVER");
  if (onlyVisible) {
    const std::string drivers = VisibleVideoDrivers();
    if (drivers.empty()) {
      *failure = Failure::NoDisplay;
      *error = "no display to show a window on (SDL has no video driver that shows one)";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (onlyVisible) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    if (options.requireDisplay) {
      *failure = Failure::NoDisplay;
      *error = std::string("no display to show a window on (SDL: ") + SDL_GetError() + ")";
    } else {
      *error = std::string("SDL video cannot start: ") + SDL_GetError();
    }
    return nullptr;
  }
  b->videoStarted_ = true;
  if (options.ready && !options.ready(error)) return nullptr;

  // SDL's software renderer draws this game best, unless SDL_RENDER_DRIVER
  // names another: the scene renderer keeps the board in a layer and prepares
  // sprites ahead for it, only changed frames are drawn at all, and the window
  // shows the very pixels the offscreen tests check. A GL driver first costs
  // tens of milliseconds and megabytes to load, and where there is no GPU (a
  // virtual display) it rasterises in software too, at several times the CPU.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = !driver || !*driver || SDL_strcasecmp(driver, "software") == 0;
  // The window is made once, with what its renderer needs: a GL renderer
  // given a window without SDL_WINDOW_OPENGL makes SDL destroy and remake it.
  const bool gl = !software && SDL_strncasecmp(driver, "opengl", 6) == 0;
  // The software renderer presents straight to the window, not through a GL texture.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const RectInt place = OpeningPlace(options);
  const auto open = [&](Uint32 f) {
    return SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, f);
  };
  b->window_ = open(gl ? flags | SDL_WINDOW_OPENGL : flags);
  if (!b->window_ && gl) b->window_ = open(flags);
  if (!b->window_) {
    *error = std::string("The window cannot open: ") + SDL_GetError();
    return nullptr;
  }
  const char* video = SDL_GetCurrentVideoDriver();
  b->frameAtPlace_ = video && SDL_strcmp(video, "x11") == 0;
  SDL_SetWindowMinimumSize(b->window_, kSmallestWindow, kSmallestWindow);
  b->windowed_ = place;
  b->NoteWindowPlace();
  b->widestAspect_ = options.widestAspect;
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, 0);
  if (!b->renderer_) {
    *error = std::string("No renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(b->renderer_, &outW, &outH);
  b->viewport_ = FitViewport(outW, outH, b->widestAspect_);
  // A first frame now, before the fonts and whatever the app does next: the
  // window shows its background from the moment it opens.
  const Uint8 r = ToByte(options.background.r), g = ToByte(options.background.g),
              bl = ToByte(options.background.b);
  SDL_SetRenderDrawColor(b->renderer_, r, g, bl, 255);
  SDL_RenderClear(b->renderer_);
  SDL_RenderPresent(b->renderer_);
  b->fonts_ = FontSet::Open(options.awaitFonts ? options.awaitFonts() : options.fonts, error);
  if (!b->fonts_) return nullptr;
  b->scene_ = std::make_unique<SceneRenderer>(b->renderer_, b->fonts_.get());
  // The window's surface keeps what was presented, so a changed frame is drawn only where it
  // changed; an expose or a resize (which may lose the surface) draws the next one whole.
  b->scene_->SetPartialEnabled(true);
  *failure = Failure::None;
  return b;
}

SdlBackend::SdlBackend() : pacer_(PerformanceCounter()) {}

SdlBackend::~SdlBackend() { Release(); }

bool SdlBackend::RenewRenderer(std::string* error) {
  // The copies of the textures belong to the renderer that goes.
  scene_.reset();
  Uint32 flags = 0;
  if (renderer_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) flags = info.flags & SDL_RENDERER_SOFTWARE;
    SDL_DestroyRenderer(renderer_);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) {
    if (error) *error = std::string("No renderer for the window: ") + SDL_GetError();
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_.get());
  redraw_ = true;
  return true;
}

void SdlBackend::Release() {
  scene_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

std::int64_t SdlBackend::PointerId(std::int64_t touch, std::int64_t finger) {
  // Fingers are numbered per device; the mix keeps two devices' finger 0 apart.
  const auto t = static_cast<std::uint64_t>(touch), f = static_cast<std::uint64_t>(finger);
  return static_cast<std::int64_t>(f ^ (t * 0x9E3779B97F4A7C15ull));
}

bool SdlBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::ToggleFullscreen() {
  // The desktop's own mode: no mode switch, and the window's place comes back as it was.
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

void SdlBackend::NoteWindowPlace() {
  const Uint32 away = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  if ((SDL_GetWindowFlags(window_) & away) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // An X11 window manager puts the frame, title bar and all, where a new window asks to be, so
  // the place kept is the frame's: the window reopens where it was, not a title bar lower each run.
  int top = 0, left = 0;
  if (frameAtPlace_ && SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    x -= left;
    y -= top;
  }
  if (w > 0 && h > 0) windowed_ = {x, y, w, h};
}

bool SdlBackend::PollEvents(long long, Input& input, Screen& screen) {
  // Drawable pixels: on a high-DPI display more than the window's size in window units.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w > 0 && h > 0) {
    viewport_ = FitViewport(w, h, widestAspect_);
    int unitsWide = 0;
    SDL_GetWindowSize(window_, &unitsWide, nullptr);
    // A window's units are its points: on a high-DPI display (and a web page's
    // canvas at its devicePixelRatio) each is more than one drawable pixel.
    const float perPoint =
        unitsWide > 0 ? static_cast<float>(w) / static_cast<float>(unitsWide) : 1;
    screen = {viewport_.width, viewport_.height, perPoint};
  }
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepGoing = false;
        break;
      case SDL_WINDOWEVENT:
        // What the window showed may be gone (uncovered, resized, restored):
        // the next frame is drawn and presented whether it changed or not.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          redraw_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          input.FocusLost();
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.PointerHoverEnd();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        input.FocusLost();
        break;
      case SDL_KEYDOWN:
        if (IsFullscreenToggle(e.key)) {
          ToggleFullscreen();
          break;
        }
        // A held key repeats; only the first press counts.
        if (e.key.repeat == 0) {
          if (const std::optional<Key> key = GameKey(e.key.keysym)) input.KeyDown(*key);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.PointerHover(WindowToScreen(window_, e.motion.x, e.motion.y, w, h, viewport_));
        break;
      case SDL_MOUSEWHEEL: {
        const float notches = static_cast<float>(e.wheel.y);
        input.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        // The left button arrives as a touch; the right one is a click of its own.
        if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID) {
          input.SecondaryClick(WindowToScreen(window_, e.button.x, e.button.y, w, h, viewport_));
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window; the game works in its viewport's pixels.
        const Vector2 at = IntoViewport(
            {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)}, viewport_);
        const std::int64_t id = PointerId(e.tfinger.touchId, e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) input.PointerDown(id, at);
        if (e.type == SDL_FINGERMOTION) input.PointerMove(id, at);
        if (e.type == SDL_FINGERUP) input.PointerUp(id, at);
        break;
      }
      default:
        break;
    }
  }
  NoteWindowPlace();
  return keepGoing;
}

float SdlBackend::FrameDelta(const Application& app) {
  const int wantVsync = app.targetFrameRate > 0 ? 0 : 1;
  if (wantVsync != vsync_) {
    SDL_RenderSetVSync(renderer_, wantVsync);
    vsync_ = wantVsync;
  }
  if (app.sleepTimeout == Application::kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }

  int rate = app.targetFrameRate;
  if (rate <= 0) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
               ? mode.refresh_rate
               : 60;
  }
  // Until the window shows more than its background no frame waits for a deadline: the
  // first picture is drawn as soon as the scene has it, and the pacing starts from there.
  if (!pictured_) pacer_.Restart();
  // Paced by a sleep even with vsync on: a frame that presents nothing waits
  // for no refresh.
  return pacer_.NextFrame(rate);
}

void SdlBackend::Render(Scene& scene) {
  scene_->SetViewport(viewport_);
  // A screenshot reads what is drawn now, so that frame is drawn too.
  const bool drew = scene_->Draw(scene, redraw_ || screenshotPath_.has_value());
  pictured_ = pictured_ || !scene_->blank();
  if (!drew) return;
  redraw_ = false;
  if (screenshotPath_) {
    screenshotError_.clear();
    // The whole window, as the player sees it: the drawing has let go of the viewport.
    if (!SaveRendererScreenshot(renderer_, *screenshotPath_, &screenshotError_) &&
        screenshotError_.empty()) {
      screenshotError_ = "The screenshot could not be written";
    }
    screenshotPath_.reset();
  }
  SDL_RenderPresent(renderer_);
  ++presents_;
}

}  // namespace platform
