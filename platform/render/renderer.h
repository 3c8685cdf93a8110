#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {

/// The kinds of world renderer a backend knows how to draw.
enum class RendererKind : std::uint8_t { Sprite, Particles, Trail };

/// Something drawn in the world. While enabled on an active object it is in
/// its scene's RenderRegistry; all world renderers are drawn together, lowest
/// sorting order first and, within one order, in creation order.
class Renderer : public Component {
 public:
  /// Higher draws later, so on top.
  int sortingOrder = 0;

  /// Which kind of renderer this is, so a backend can draw it without a cast per kind.
  RendererKind kind() const { return kind_; }

 protected:
  explicit Renderer(RendererKind kind) : kind_(kind) {}
  void OnEnable() final;
  void OnDisable() final;
  /// What a kind of renderer does when it starts (or stops) being drawn.
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

 private:
  RendererKind kind_;
};

}  // namespace platform
