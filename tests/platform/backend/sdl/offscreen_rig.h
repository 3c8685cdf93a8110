/*
 * Runs an engine scene with no window, draws its frames into an offscreen renderer and reads the
 * pixels back for comparison with expected colours. A test hands the rig a screen and a function
 * that fills the scene; construction already draws the first frame, so later changes to the scene
 * show up after a further frame. The captured image goes to At for one pixel, and Near judges that
 * pixel. SolidTexture and MakeCamera supply the usual contents of the scene function.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/storage/memory_settings.h"

namespace testing_support {

/// A headless engine on a screen of a chosen size, drawing every frame offscreen.
struct OffscreenRig {
  platform::HeadlessBackend backend;
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  // Built from the three members above, so they must stay declared before it: members are
  // constructed in declaration order and destroyed in reverse.
  platform::Engine engine{backend, settings, analytics};
  std::unique_ptr<platform::OffscreenRenderer> out;

  OffscreenRig(platform::Screen screen, std::function<void(platform::Scene&)> build)
      : backend(screen) {
    std::string error;
    out = platform::OffscreenRenderer::Create({}, &error);
    // A failed creation is recorded without stopping construction; out stays null and Shot then
    // returns a default image.
    EXPECT_TRUE(out) << error;
    // The renderer is attached before the scene loads, so that the first frame is already drawn
    // into it.
    if (out) backend.SetRenderer(out->AsRenderer());
    engine.RegisterScene(0, std::move(build));
    engine.LoadScene(0);
    engine.RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  platform::Scene& scene() { return *engine.activeScene(); }
  platform::Image Shot() const { return out ? out->Capture() : platform::Image{}; }
};

/// An opaque one-colour texture.
inline std::shared_ptr<platform::Texture> SolidTexture(platform::Rgba8 c, int size = 8) {
  platform::Image image = platform::MakeImage(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) platform::SetPixel(image, x, y, c);
  return std::make_shared<platform::Texture>(std::move(image));
}

/// A main camera at the origin showing `halfHeight` world units above and below.
inline platform::Camera& MakeCamera(platform::Scene& scene, float halfHeight,
                                    platform::Color background) {
  platform::GameObject* o = scene.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition({0, 0, -10});
  auto& camera = o->AddComponent<platform::Camera>();
  camera.orthographicSize = halfHeight;
  camera.backgroundColor = background;
  return camera;
}

/// Channels within `tolerance` of each other (alpha too).
inline ::testing::AssertionResult Near(platform::Rgba8 got, platform::Rgba8 want,
                                       int tolerance = 3) {
  // Channels widen to int before subtracting, so the difference cannot wrap: 250 against 253 gives
  // 3, which still passes at the default tolerance.
  const auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
      d(got.b, want.b) <= tolerance && d(got.a, want.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
         << int(got.a) << ") is not near (" << int(want.r) << ", " << int(want.g) << ", "
         << int(want.b) << ", " << int(want.a) << ")";
}

/// The pixel under a screen point (top-left origin).
inline platform::Rgba8 At(const platform::Image& image, platform::Vector2 p) {
  // The casts drop the fraction, so 10.9 reads pixel 10.
  return platform::GetPixel(image, static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace testing_support
