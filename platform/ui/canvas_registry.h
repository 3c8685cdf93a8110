#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace platform {

class Canvas;

/// A scene's canvases that are shown now (enabled, on an active object).
class CanvasRegistry : public SceneSystem {
 public:
  /// Made by Scene::System on first use.
  explicit CanvasRegistry(Scene&) {}

  /// Called by a canvas as it is shown.
  void Add(Canvas& canvas);
  /// Called by a canvas as it is hidden.
  void Remove(Canvas& canvas);
  /// Canvases to draw, bottom first: sorting order, then creation order;
  /// objects waiting to be destroyed are left out.
  std::vector<Canvas*> DrawOrder() const;

 private:
  std::vector<Canvas*> canvases_;
};

}  // namespace platform
