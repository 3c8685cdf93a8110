// The window backend under SDL's dummy video driver: finger, key, focus and
// mouse events in, quit requests out.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/storage/memory_settings.h"

namespace {

using platform::Input;
using platform::Screen;
using platform::SdlBackend;

std::unique_ptr<SdlBackend> OpenHidden() {
  std::string error;
  SdlBackend::Options options;
  options.hidden = true;
  auto backend = SdlBackend::Create(options, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

void PushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

TEST(SdlBackend, OpensA540By960WindowAndTurnsFingerPositionsIntoScreenPixels) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  int w = 0, h = 0;
  SDL_GetWindowSize(backend->window(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Pomelo");

  Input input;
  Screen screen;
  PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 0.1f, 0.9f, 3);
  ASSERT_TRUE(backend->PollEvents(0, input, screen));
  input.BeginFrame();
  EXPECT_EQ(screen.width, 540);
  EXPECT_EQ(screen.height, 960);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_TRUE(input.primaryPointerDown());
  EXPECT_EQ(input.GetTouch(0).position, (platform::Vector2{270, 240}));
  EXPECT_EQ(input.GetTouch(1).position, (platform::Vector2{54, 864}));
  EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);

  PushFinger(SDL_FINGERUP, 0.5f, 0.25f);
  ASSERT_TRUE(backend->PollEvents(1, input, screen));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, platform::TouchPhase::Ended);
}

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
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(c.key)) << c.sym;
    e.key.repeat = 1;  // held: not again
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(1, input, screen));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(c.key)) << c.sym;
  }
}

TEST(SdlBackend, LosingTheFocusOrBeingMinimisedIsReportedForOneFrame) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  Input input;
  Screen screen;
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->PollEvents(0, input, screen));
    input.BeginFrame();
    EXPECT_TRUE(input.focusLost()) << int{event};
    input.BeginFrame();
    EXPECT_FALSE(input.focusLost()) << int{event};
  }
  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&gained);
  ASSERT_TRUE(backend->PollEvents(0, input, screen));
  input.BeginFrame();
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
  SDL_PushEvent(&leave);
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
  click(SDL_BUTTON_RIGHT);
  ASSERT_TRUE(input.secondaryClick().has_value());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(backend->window(), &ww, &wh);
  EXPECT_FLOAT_EQ(input.secondaryClick()->x, 100.0f * static_cast<float>(screen.width) / ww);
  EXPECT_FLOAT_EQ(input.secondaryClick()->y, 200.0f * static_cast<float>(screen.height) / wh);
  EXPECT_EQ(input.touchCount(), 0);
  input.BeginFrame();  // shown for one frame only
  EXPECT_FALSE(input.secondaryClick().has_value());
  click(SDL_BUTTON_MIDDLE);
  EXPECT_FALSE(input.secondaryClick().has_value());
}

TEST(SdlBackend, PacesFramesToTheTargetFrameRate) {
  auto backend = OpenHidden();
  ASSERT_TRUE(backend);
  platform::Application app;
  app.targetFrameRate = 50;
  backend->FrameDelta(app);
  float total = 0;
  for (int i = 0; i < 5; ++i) total += backend->FrameDelta(app);
  // Never shorter than the target; how much longer depends on the machine's load.
  EXPECT_GE(total, 5 * 0.02f - 1e-3f);
}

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
    sprite->color = {0.5f, 1, 1, 1};
  });
  engine.LoadScene(0);
  const auto presentsOver = [&](int frames) {
    const std::uint64_t before = backend->presents();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    return backend->presents() - before;
  };
  EXPECT_GE(presentsOver(5), 1u);  // the first frame, and its prepared sprite's
  EXPECT_EQ(presentsOver(10), 0u);

  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(presentsOver(1), 1u);
  EXPECT_EQ(presentsOver(3), 0u);

  SDL_SetWindowSize(backend->window(), 400, 700);
  EXPECT_GE(presentsOver(5), 1u);
  EXPECT_EQ(presentsOver(3), 0u);

  sprite->color = {1, 1, 1, 1};
  EXPECT_EQ(presentsOver(1), 1u);
}

}  // namespace
