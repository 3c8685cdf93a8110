#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/ortho_view.h"
#include "platform/scene/component.h"

namespace platform {

class Scene;

/// An orthographic camera looking down the z axis from its transform's
/// position. Its aspect is the screen's, from the engine's Screen.
class Camera : public Component {
 public:
  /// Half the view height in world units.
  float orthographicSize = 5;
  /// What the screen is cleared to before the world is drawn.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  /// The camera as numbers for the current screen size.
  OrthoView view() const;
  /// Screen width over height.
  float aspect() const { return view().aspect(); }
  /// The world point under a screen point (pixels, top-left origin, y down, as
  /// Input reports touches), on the z = 0 plane.
  Vector3 ScreenToWorldPoint(Vector2 screenPx) const;
  /// The screen point (pixels, top-left origin, y down) where a world point shows.
  Vector2 WorldToScreenPoint(Vector3 world) const;

  /// The scene's main camera (tagged "MainCamera", else the first enabled), or null.
  static Camera* main(Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
