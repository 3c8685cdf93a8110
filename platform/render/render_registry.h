#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace platform {

class Renderer;
class Camera;

/// A scene's world renderers and cameras that are drawn now (enabled, on an
/// active object), so a backend finds them without scanning every object.
class RenderRegistry : public SceneSystem {
 public:
  /// Made by Scene::System on first use.
  explicit RenderRegistry(Scene&) {}

  /// Called by a renderer as it starts being drawn.
  void Add(Renderer& renderer);
  /// Called by a renderer as it stops being drawn.
  void Remove(Renderer& renderer);
  /// Called by a camera as it is enabled.
  void Add(Camera& camera);
  /// Called by a camera as it is disabled.
  void Remove(Camera& camera);

  /// Renderers to draw this frame, in draw order: sorting order, then creation
  /// order. Objects waiting to be destroyed are left out.
  std::vector<Renderer*> DrawOrder() const;
  /// Cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// The first camera tagged "MainCamera", else the first camera, else null.
  Camera* mainCamera() const;

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
};

}  // namespace platform
