// The window backend under SDL's dummy video driver: finger, key, focus and
// mouse events in, quit requests out.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/backend/sdl/window_place.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_settings.h"
#include "tests/support/named_case.h"
#include "tests/support/scoped_env.h"

namespace {

using platform::Input;
using platform::Screen;
using platform::SdlBackend;

// Creates a backend with a hidden window for the tests. A failure here is only an EXPECT, because
// gtest's ASSERT macros cannot be used in a function that returns a value; each caller therefore
// has to ASSERT the pointer before using it.
std::unique_ptr<SdlBackend> OpenHidden() {
  std::string error;
  SdlBackend::Options options;
  options.hidden = true;
  auto backend = SdlBackend::Create(options, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

// Queues a finger event and nothing more: the backend sees it at the next PollEvents. SDL gives
// finger positions as fractions of the window, so x = 0.5 is the middle whatever its width. Events
// with the same `finger` belong to the same finger, so a second simultaneous touch needs another
// id.
void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// SDL's dummy video driver has one display of 1024 x 768.
constexpr platform::RectInt kDummyDisplay{0, 0, 1024, 768};

// Asks SDL itself for the window's place and size, so that what the backend reports through
// windowPlace() can be checked against an independent source.
platform::RectInt WindowRect(SDL_Window* window) {
  platform::RectInt r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.width, &r.height);
  return r;
}

TEST(SdlBackend, OpensAtTheDefaultSizeAndTurnsFingerPositionsIntoScreenPixels) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  // The expected place comes from the same function rather than from literals, so a change of the
  // default size does not break this test.
  const platform::RectInt place = platform::DefaultWindowPlace(kDummyDisplay, {});
  EXPECT_EQ(WindowRect(backend->window()), place);
  EXPECT_EQ(backend->windowPlace(), place);
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Pomelo");

  Input input;
  Screen screen;
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 0.1f, 0.9f, 3);
  ASSERT_TRUE(backend->PollEvents(0, input, screen));
  // PollEvents only gathers events; the test reads them as the state of a frame after BeginFrame.
  // The other tests here keep the same order: push, poll, begin the frame, then check.
  input.BeginFrame();
  EXPECT_EQ(screen.width, place.width);
  EXPECT_EQ(screen.height, place.height);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_TRUE(input.primaryPointerDown());
  const auto w = static_cast<float>(place.width), h = static_cast<float>(place.height);
  // Both axes are the plain fraction times the screen's size, with y still counted from the top as
  // SDL does: 0.25 stays a quarter of the height and is not flipped.
  EXPECT_EQ(input.GetTouch(0).position, (platform::Vector2{0.5f * w, 0.25f * h}));
  EXPECT_EQ(input.GetTouch(1).position, (platform::Vector2{0.1f * w, 0.9f * h}));
  EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);

  // A lifted finger is still listed as touch 0 in the frame that reports its end, so game code can
  // see the Ended phase before the touch goes.
  PushFinger(SDL_FINGERUP, 0.5f, 0.25f);
  ASSERT_TRUE(backend->PollEvents(1, input, screen));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Ended);
}

// On the 1024 pixel wide display the first stored place covers x from 30 to 330 and is used as it
// is. The second starts at x = 3000, beyond the right edge, so the default place is used instead
// of a window nobody could reach.
TEST(SdlBackend, OpensWhereItWasLastUnlessThatIsOffTheDisplay) {
  struct Case {
    platform::RectInt stored;
    bool kept;
  } const cases[] = {
      {{30, 40, 300, 500}, true},
      {{3000, 40, 300, 500}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    SdlBackend::Options options;
    options.hidden = true;
    int asked = 0;
    // The stored place is supplied by a callback, and the counter checks that Create calls it
    // exactly once. It captures `asked` and `c` by reference, which both outlive the call to
    // Create.
    options.placement = [&]() -> std::optional<platform::RectInt> {
      ++asked;
      return c.stored;
    };
    auto backend = SdlBackend::Create(options, &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(asked, 1);
    const platform::RectInt want =
        c.kept ? c.stored : platform::DefaultWindowPlace(kDummyDisplay, {});
    EXPECT_EQ(WindowRect(backend->window()), want);
    EXPECT_EQ(backend->windowPlace(), want);
  }
}

// Queues a key press with the scancode left at zero, so keys sent through here have to be
// recognised by their keycode and modifiers. A nonzero `repeat` is what SDL sends while a key is
// held down.
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

// One window goes through the whole sequence, so each expectation depends on the mode the previous
// press left: full screen by F11, windowed by left Alt and Enter, full screen by right Alt and the
// keypad's Enter, and windowed again by ToggleFullscreen. Adding or removing a switch in the
// middle inverts the checks after it.
TEST(SdlBackend, F11OrAltEnterSwitchFullScreenAndBackAndTheWindowedPlaceIsKept) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  const platform::RectInt windowed = backend->windowPlace();
  const auto press = [&](SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
    PushKey(key, mod, repeat);
    EXPECT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
  };
  press(SDLK_F11, KMOD_NONE);
  EXPECT_TRUE(backend->fullscreen());
  EXPECT_EQ(backend->windowPlace(), windowed);  // full screen is not a place to reopen at
  press(SDLK_F11, KMOD_NONE, 1);                // held: no second switch
  EXPECT_TRUE(backend->fullscreen());
  press(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(backend->fullscreen());
  EXPECT_FALSE(input.GetKeyDown(platform::Key::Enter));  // nor a press of the card's button
  press(SDLK_KP_ENTER, KMOD_RALT);
  EXPECT_TRUE(backend->fullscreen());
  // Without Alt, Enter leaves the mode alone and reaches the game as an ordinary key, the opposite
  // of the Alt press above, which the backend keeps to itself.
  press(SDLK_RETURN, KMOD_NONE);
  EXPECT_TRUE(backend->fullscreen());
  EXPECT_TRUE(input.GetKeyDown(platform::Key::Enter));
  backend->ToggleFullscreen();
  EXPECT_FALSE(backend->fullscreen());
  // Checked against SDL's own numbers after two round trips through full screen, so the real
  // window has to return to its place, not just the remembered rectangle.
  EXPECT_EQ(WindowRect(backend->window()), windowed);
}

// PollEvents returns false to ask the main loop to stop. Escape and the Android back key must
// leave it true, since they are handed to the game as keys and the game decides what they mean.
TEST(SdlBackend, ClosingTheWindowQuitsAndNoKeyDoes) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    EXPECT_TRUE(backend->PollEvents(0, input, screen)) << key;
  }
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  EXPECT_FALSE(backend->PollEvents(2, input, screen));
}

TEST(SdlBackend, TheGamesKeysByTheirPlaceOnTheKeyboard) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  // `sym` is the character the layout puts on the key and `scancode` is its physical position;
  // `key` is what the game should see. The rows fill in both codes, as a real keyboard event does.
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    platform::Key key;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, platform::Key::Escape},
      {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, platform::Key::Escape},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, platform::Key::Space},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, platform::Key::Left},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, platform::Key::Right},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, platform::Key::Down},
      {SDLK_1, SDL_SCANCODE_1, platform::Key::Digit1},
      {SDLK_9, SDL_SCANCODE_9, platform::Key::Digit9},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, platform::Key::Digit4},
      // A French keyboard's digit row prints other signs on the same keys.
      {SDLK_AMPERSAND, SDL_SCANCODE_1, platform::Key::Digit1},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sym;
    e.key.keysym.scancode = c.scancode;
    // SDL copies the event into its queue, so `e` can be changed and pushed again below.
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
    // No key-up event is ever sent in this loop, yet several rows map to the same Key, such as
    // Escape and the back key. A fresh press therefore has to count even when no release came
    // before it.
    EXPECT_TRUE(input.GetKeyDown(c.key)) << c.sym;
    e.key.repeat = 1;  // held: not again
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(1, input, screen));
    input.BeginFrame();
    // This press differs from the one above only in its repeat flag, so the flag alone has to keep
    // it from counting as a new press.
    EXPECT_FALSE(input.GetKeyDown(c.key)) << c.sym;
  }
}

TEST(SdlBackend, LosingTheFocusOrBeingMinimisedIsReportedForOneFrame) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  // Both window events end up in the one focusLost flag, so the game needs a single check to
  // notice that the player has gone away.
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
    // The braces turn the Uint8 into an int for the message; streamed as it is, it would print as
    // a character.
    EXPECT_TRUE(input.focusLost()) << int{event};
    // A second BeginFrame with no poll in between stands for the next frame: the flag is a
    // one-frame signal, not a record of whether the window has the focus now.
    input.BeginFrame();
    EXPECT_FALSE(input.focusLost()) << int{event};
  }
  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&gained);
  ASSERT_TRUE(backend->PollEvents(0, input, screen));
  input.BeginFrame();
  // Gaining the focus is a window event too, and must not be mistaken for losing it.
  EXPECT_FALSE(input.focusLost());
}

TEST(SdlBackend, TheMouseOverTheWindowIsAHoverInDrawablePixelsUntilItLeaves) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 200;
  SDL_PushEvent(&move);
  ASSERT_TRUE(backend->PollEvents(0, input, screen));
  input.BeginFrame();
  ASSERT_TRUE(input.hoverPosition().has_value());
  // SDL reports the mouse in window units, while the game works in drawable pixels, and the two
  // differ on high-density displays. The expected position is therefore scaled by the ratio of the
  // two widths, and of the two heights.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(backend->window(), &ww, &wh);
  EXPECT_FLOAT_EQ(input.hoverPosition()->x, 100.0f * static_cast<float>(screen.width) / ww);
  EXPECT_FLOAT_EQ(input.hoverPosition()->y, 200.0f * static_cast<float>(screen.height) / wh);
  EXPECT_EQ(input.touchCount(), 0);
  input.BeginFrame();  // a resting pointer stays
  EXPECT_TRUE(input.hoverPosition().has_value());

  // A finger's copy as a mouse is no hover.
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  // The leave event has to be queued before the motion. In the other order, leaving would clear a
  // hover wrongly set by the motion and the check would pass anyway.
  SDL_PushEvent(&leave);
  // SDL marks the mouse events it makes up from touches with this id, which is how the backend can
  // tell them from a real mouse.
  move.motion.which = SDL_TOUCH_MOUSEID;
  SDL_PushEvent(&move);
  ASSERT_TRUE(backend->PollEvents(1, input, screen));
  input.BeginFrame();
  EXPECT_FALSE(input.hoverPosition().has_value());
}

TEST(SdlBackend, ReturnAndTheKeypadsEnterAreEnterButNotWhileHeld) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  // Sends one press through a whole poll and frame, and returns whether Enter went down in that
  // frame. The last call, with the space bar, also shows that an earlier Enter does not linger.
  auto press = [&](SDL_Keycode key, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
    EXPECT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
    return input.GetKeyDown(platform::Key::Enter);
  };
  EXPECT_TRUE(press(SDLK_RETURN, 0));
  EXPECT_FALSE(press(SDLK_RETURN, 1));
  EXPECT_TRUE(press(SDLK_KP_ENTER, 0));
  EXPECT_FALSE(press(SDLK_SPACE, 0));
}

TEST(SdlBackend, ARightClickIsASecondaryClickAndNoTouch) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  auto click = [&](Uint8 button) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    EXPECT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
  };
  // The click arrives in window units, as the mouse's hover does, and must be scaled to drawable
  // pixels in the same way.
  click(SDL_BUTTON_RIGHT);
  ASSERT_TRUE(input.secondaryClick().has_value());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(backend->window(), &ww, &wh);
  EXPECT_FLOAT_EQ(input.secondaryClick()->x, 100.0f * static_cast<float>(screen.width) / ww);
  EXPECT_FLOAT_EQ(input.secondaryClick()->y, 200.0f * static_cast<float>(screen.height) / wh);
  EXPECT_EQ(input.touchCount(), 0);
  input.BeginFrame();  // shown for one frame only
  EXPECT_FALSE(input.secondaryClick().has_value());
  // The middle button goes through the same path and must be ignored, so a secondary click means
  // the right button and not just any button other than the left.
  click(SDL_BUTTON_MIDDLE);
  EXPECT_FALSE(input.secondaryClick().has_value());
}

TEST(SdlBackend, PacesFramesToTheTargetFrameRate) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  platform::Application app;
  app.targetFrameRate = 50;
  // This first delta is thrown away because no earlier call marks the start of its frame. Each of
  // the five that follow runs from one FrameDelta to the next, at least 1/50 s, so together they
  // make 0.1 s less a millisecond for rounding.
  backend->FrameDelta(app);
  float total = 0;
  for (int i = 0; i < 5; ++i) total += backend->FrameDelta(app);
  // Never shorter than the target; how much longer depends on the machine's load.
  EXPECT_GE(total, 5 * 0.02f - 1e-3f);
}

// The event's windowID stays 0, as in the other events pushed here, so these tests depend on the
// backend accepting events that do not name its window.
void PushWindowEvent(SDL_WindowEventID event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(event);
  SDL_PushEvent(&e);
}

// A window with one sprite in it, run frame by frame at the game's 60 a second.
TEST(SdlBackend, PresentsAFrameOnlyWhenItChangedOrTheWindowWasExposedOrResized) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine(*backend, settings, analytics);
  // Null until the scene's builder below has run. The pointer is kept so that the test can change
  // the sprite's colour later, from outside the scene.
  platform::SpriteRenderer* sprite = nullptr;
  engine.application().targetFrameRate = 60;
  engine.RegisterScene(0, [&](platform::Scene& s) {
    platform::GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<platform::Camera>().orthographicSize = 5;
    platform::Image image = platform::MakeImage(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) platform::SetPixel(image, x, y, {200, 120, 40, 255});
    sprite = &s.CreateObject("sprite")->AddComponent<platform::SpriteRenderer>();
    sprite->sprite =
        platform::MakeSprite(std::make_shared<platform::Texture>(std::move(image)), {}, 4);
    // A tint with half the red, so that setting the colour to white at the end is a change that
    // shows in the picture.
    sprite->color = {0.5f, 1, 1, 1};
  });
  engine.LoadScene(0);
  // Runs the frames and returns how many of them reached the window, as the difference of the
  // backend's running count. Earlier presents therefore never disturb a later check.
  const auto presentsOver = [&](int frames) {
    const std::uint64_t before = backend->presents();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    return backend->presents() - before;
  };
  EXPECT_GE(presentsOver(5), 1u);  // the first frame, and its prepared sprite's
  // Ten frames of an unchanged scene must not present at all; this is what saves power while the
  // game waits for the player.
  EXPECT_EQ(presentsOver(10), 0u);

  // An exposed window may have lost its contents, so one present is due although the scene is the
  // same. It must be a single one: the request may not stay set for the frames after it.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(presentsOver(1), 1u);
  EXPECT_EQ(presentsOver(3), 0u);

  SDL_SetWindowSize(backend->window(), 400, 700);
  // How many presents a resize takes is left open, but they must all fall within these five
  // frames, since the next three are expected to be idle.
  EXPECT_GE(presentsOver(5), 1u);
  EXPECT_EQ(presentsOver(3), 0u);

  sprite->color = {1, 1, 1, 1};
  // Exactly one present in the very frame that follows the change: the new colour is noticed
  // without any window event and is not put off to a later frame.
  EXPECT_EQ(presentsOver(1), 1u);
}

}  // namespace

namespace {

// A landscape window: the game gets a centred portrait screen, touches are mapped into it, and
// the rest of the window shows the camera's background, whether the frame is drawn whole or copied
// from the renderer's layer.
TEST(SdlBackend, ALandscapeWindowShowsTheGameCentredOnItsBackgroundAndMapsTouchesIntoIt) {
  std::string error;
  SdlBackend::Options options;
  options.hidden = true;
  // The widest game screen allowed, as width over height. In the 800 x 400 window below, the
  // height of 400 permits 400 * 0.75 = 300 pixels of width, and the 500 left over are split into
  // 250 on each side.
  options.widestAspect = 0.75f;
  auto backend = SdlBackend::Create(options, &error);
  ASSERT_TRUE(backend) << error;
  SDL_SetWindowSize(backend->window(), 800, 400);

  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine(*backend, settings, analytics);
  engine.application().targetFrameRate = 60;
  const platform::Color sky{0.2f, 0.4f, 0.6f, 1};
  engine.RegisterScene(0, [&](platform::Scene& s) {
    platform::GameObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    auto& c = camera->AddComponent<platform::Camera>();
    c.orthographicSize = 5;
    c.backgroundColor = sky;
    platform::Image image = platform::MakeImage(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) platform::SetPixel(image, x, y, {200, 120, 40, 255});
    auto& sprite = s.CreateObject("sprite")->AddComponent<platform::SpriteRenderer>();
    // Two world units wide, at the origin: the middle of the game's screen.
    sprite.sprite =
        platform::MakeSprite(std::make_shared<platform::Texture>(std::move(image)), {}, 4);
  });
  engine.LoadScene(0);
  // Several frames rather than one, so that the sprite has moved into the renderer's layer by the
  // time layeredSprites() is checked below.
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  EXPECT_EQ(backend->viewport(), (platform::RectInt{250, 0, 300, 400}));
  EXPECT_EQ(engine.screen().width, 300);
  EXPECT_EQ(engine.screen().height, 400);

  // Fingers at 280 and 80 pixels of the window: in the game, and beside it on the left.
  PushFinger(SDL_FINGERDOWN, 0.35f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 0.1f, 0.5f, 1);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  right.button.x = 250;
  right.button.y = 100;
  SDL_PushEvent(&right);
  engine.RunFrame();
  ASSERT_EQ(engine.input().touchCount(), 2);
  // The viewport's left edge is taken off: 0.35 * 800 - 250 = 30, and 0.25 * 400 = 100. The other
  // finger gives 0.1 * 800 - 250 = -170. A touch beside the game is still delivered, so game code
  // has to cope with positions outside its screen.
  EXPECT_EQ(engine.input().GetTouch(0).position, (platform::Vector2{30, 100}));
  EXPECT_EQ(engine.input().GetTouch(1).position, (platform::Vector2{-170, 200}));
  ASSERT_TRUE(engine.input().secondaryClick().has_value());
  // The click at x = 250 is on the first column of the game's screen, so it maps to 0.
  EXPECT_EQ(*engine.input().secondaryClick(), (platform::Vector2{0, 100}));

  // The camera's background in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
  const platform::Rgba8 background{51, 102, 153, 255};
  const auto window = [&] { return platform::ReadRendererPixels(backend->renderer(), &error); };
  // Reads back the whole window, not just the game's part, and checks one row across its middle.
  // The ASSERT inside returns from this lambda only, so the test itself goes on after a failed
  // read.
  const auto expectPicture = [&](const char* when) {
    const platform::Image shot = window();
    ASSERT_EQ(shot.width, 800) << error;
    SCOPED_TRACE(when);
    // The outermost and innermost columns of both side bands: the game covers x from 250 to 549,
    // so 249 and 550 are the pixels that touch it.
    for (const int x : {0, 249, 550, 799}) {
      EXPECT_EQ(platform::GetPixel(shot, x, 200), background) << x;
    }
    // The sprite, 2 of the camera's 10 units high, is 80 pixels wide at the window's middle.
    EXPECT_EQ(platform::GetPixel(shot, 400, 200), (platform::Rgba8{200, 120, 40, 255}));
    // 80 pixels centred on 400 run from 360 to 439. The samples at 361 and 358 lie just inside and
    // just outside the left edge, leaving the boundary itself room for rounding.
    EXPECT_EQ(platform::GetPixel(shot, 361, 200), (platform::Rgba8{200, 120, 40, 255}));
    EXPECT_EQ(platform::GetPixel(shot, 358, 200), background);
  };
  expectPicture("drawn whole");
  // Guards the second half of the test: with no sprite in the layer, a frame copied from it would
  // prove nothing.
  ASSERT_GE(backend->sceneRenderer().layeredSprites(), 1u);

  // The window scribbled over and uncovered: the frame comes from the layer, the sides are
  // filled again.
  SDL_SetRenderDrawColor(backend->renderer(), 255, 0, 0, 255);
  SDL_RenderClear(backend->renderer());
  // Without this event the frame would count as unchanged and nothing would be drawn, leaving the
  // red in place.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  const std::uint64_t builds = backend->sceneRenderer().layerBuilds();
  engine.RunFrame();
  // An unchanged build count shows that the layer was reused as it stood; a rebuilt layer would
  // give the same picture and hide the difference.
  EXPECT_EQ(backend->sceneRenderer().layerBuilds(), builds);
  expectPicture("copied from the layer");
}

}  // namespace

namespace {

struct BusCase {
  // Becomes part of the test's name through the generator at the end, so it has to be unique and
  // made of letters, digits or underscores.
  const char* name;
  const char* address;   // DBUS_SESSION_BUS_ADDRESS as the session set it; null when unset
  bool busInRuntimeDir;  // a session bus's socket at $XDG_RUNTIME_DIR/bus
  const char* expected;  // the address SDL then sees; null when unset
};
using testing_support::PrintTo;

class SessionBus : public ::testing::TestWithParam<BusCase> {};

// libdbus looks for the session bus in DBUS_SESSION_BUS_ADDRESS, then at $XDG_RUNTIME_DIR/bus,
// and only then forks to launch one: only that last step is taken away.
TEST_P(SessionBus, IsFoundAsTheSessionSaysButNeverLaunched) {
  const BusCase& c = GetParam();
  // The process id in the folder's name keeps test processes running at the same time from seeing
  // each other's bus file.
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("pomelo-bus-" + std::to_string(::getpid()));
  std::filesystem::create_directories(runtime);
  // An ordinary empty file stands in for the socket, so the row that uses it relies on the file's
  // presence being enough, with no attempt to connect. The temporary stream closes it at the end
  // of the statement.
  if (c.busInRuntimeDir) std::ofstream(runtime / "bus") << "";
  testing_support::ScopedEnv env;
  env.Set("DBUS_SESSION_BUS_ADDRESS", c.address);
  env.Set("XDG_RUNTIME_DIR", runtime.c_str());
  env.Set("XCOMPOSEFILE", std::getenv("XCOMPOSEFILE"));  // which it also sets

  // Called with no backend open, and only after the variables are in place, since its decision
  // depends on them.
  SdlBackend::PrepareProcess();

  const char* seen = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (c.expected) {
    ASSERT_NE(seen, nullptr);
    EXPECT_STREQ(seen, c.expected);
  } else {
    // The message is streamed only when the check fails, that is when `seen` is not null, so a
    // null pointer is never printed.
    EXPECT_EQ(seen, nullptr) << seen;
  }
  std::filesystem::remove_all(runtime);
}

// An address that is given passes through unchanged, even with no socket in the runtime folder.
// With only the socket there, the variable stays unset and libdbus finds the bus by itself. With
// neither, "disabled:" fills the variable so that the launching step is not reached, and an empty
// address counts as none.
INSTANTIATE_TEST_SUITE_P(PrepareProcess, SessionBus,
                         ::testing::Values(BusCase{"AddressGiven", "unix:path=/run/user/7/bus",
                                                   false, "unix:path=/run/user/7/bus"},
                                           BusCase{"SocketInTheRuntimeFolder", nullptr, true,
                                                   nullptr},
                                           BusCase{"NoBusAnywhere", nullptr, false, "disabled:"},
                                           BusCase{"EmptyAddressAndNoBus", "", false, "disabled:"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
