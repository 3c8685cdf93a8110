/*
 * Converts between screen pixels and world points with a view built afresh on each call, so a
 * moved camera or resized screen shows at once. Enabling adds the camera to the scene's
 * RenderRegistry, which main() asks for the current one.
 */
#include "platform/render/camera.h"

#include "platform/core/screen.h"
#include "platform/render/render_registry.h"
#include "platform/scene/scene.h"

namespace platform {

OrthoView Camera::view() const {
  OrthoView v;
  v.center = transform().position().xy();
  v.halfHeight = orthographicSize;
  // Without a screen the view keeps OrthoView's default pixel size.
  if (const Screen* screen = engine().screen) {
    v.screenWidth = screen->width;
    v.screenHeight = screen->height;
  }
  return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPx) const {
  return ToVector3(view().ScreenToWorld(screenPx));
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world.xy()); }

Camera* Camera::main(Scene& scene) {
  RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
  // A scene that has no registry yet has no main camera, so the answer is null.
  return registry ? registry->mainCamera() : nullptr;
}

void Camera::OnEnable() { scene().System<RenderRegistry>().Add(*this); }

void Camera::OnDisable() { scene().System<RenderRegistry>().Remove(*this); }

}  // namespace platform
