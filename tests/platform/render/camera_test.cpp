// Screen pixels (top-left origin, y down, as touches arrive) against world
// units (y up) through an orthographic camera.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Camera;
using platform::Scene;
using platform::Vector2;
using platform::Vector3;

struct ViewCase {
  const char* name;
  int width, height;
  float orthographicSize;
  Vector3 position;
};
using testing_support::PrintTo;

class CameraTest : public ::testing::TestWithParam<ViewCase> {};

// The orthographic size is half the view's height in world units, and the width follows from the
// screen's aspect. At 1080 x 1920 and size 9.6 the half width is 9.6 * 1080 / 1920 = 5.4, so with
// the camera at the origin pixel (0, 0) lies at (-5.4, 9.6).
TEST_P(CameraTest, CornersLandWhereAnOrthographicViewPutsThemAndPointsRoundTrip) {
  const ViewCase c = GetParam();
  testing_support::EngineRig rig([](Scene&) {});
  rig.engine.screen() = {c.width, c.height};
  Camera& camera = rig.scene().CreateObject("camera")->AddComponent<Camera>();
  camera.orthographicSize = c.orthographicSize;
  camera.transform().SetPosition(c.position);

  const float halfW = c.orthographicSize * c.width / c.height;
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  // The top-left pixel corner is up and left of the camera; the centre is the camera.
  const Vector3 topLeft = camera.ScreenToWorldPoint({0, 0});
  EXPECT_NEAR(topLeft.x, c.position.x - halfW, 1e-4f);
  EXPECT_NEAR(topLeft.y, c.position.y + c.orthographicSize, 1e-4f);
  const Vector3 bottomRight = camera.ScreenToWorldPoint({w, h});
  EXPECT_NEAR(bottomRight.x, c.position.x + halfW, 1e-4f);
  EXPECT_NEAR(bottomRight.y, c.position.y - c.orthographicSize, 1e-4f);
  const Vector2 centre = camera.WorldToScreenPoint(c.position);
  EXPECT_NEAR(centre.x, w / 2, 1e-3f);
  EXPECT_NEAR(centre.y, h / 2, 1e-3f);

  // The tolerance is in pixels here and in world units below. In the first view a pixel is 19.2 /
  // 1920 = 0.01 units, so 1e-2 pixels and 1e-4 units are the same error.
  for (Vector2 screen :
       {Vector2{0, 0}, Vector2{w, h}, Vector2{w * 0.25f, h * 0.8f}, Vector2{17.5f, 3.25f}}) {
    const Vector2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
  // Some of these points fall outside the view, such as y = 7.25 for the camera at y = -1 with
  // size 5, so the conversion must not clamp to the screen. Only x and y are compared, because a
  // screen point carries no depth.
  for (Vector3 world :
       {Vector3{0, 0, 0}, Vector3{-3.5f, 7.25f, 0}, c.position + Vector3{1, -1, 0}}) {
    const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraTest,
    ::testing::Values(ViewCase{"TallPhoneAtTheOrigin", 1080, 1920, 9.6f, {0, 0, -10}},
                      ViewCase{"DesktopWindowMoved", 540, 960, 5.0f, {2.5f, -1.0f, -10}},
                      ViewCase{"Landscape", 1920, 1080, 7.0f, {-4.0f, 3.0f, 0}},
                      ViewCase{"OddSize", 333, 777, 12.5f, {0.1f, 0.2f, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// The scene starts without a camera, and each step changes one thing, so the order matters: the
// untagged camera is the answer until a tagged one appears, and again once that one is disabled.
TEST(CameraMain, PrefersTheMainCameraTagAndSkipsDisabledCameras) {
  testing_support::EngineRig rig([](Scene&) {});
  Scene& scene = rig.scene();
  EXPECT_EQ(Camera::main(scene), nullptr);
  Camera& first = scene.CreateObject("first")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), &first);
  platform::GameObject* tagged = scene.CreateObject("main");
  tagged->SetTag("MainCamera");
  Camera& main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(scene), &first);
  // Deactivating the object rules its camera out just as disabling the component does, which
  // leaves no candidate and so null.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
}

}  // namespace
