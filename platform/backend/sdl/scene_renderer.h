#pragma once

#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/text_cache.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/core/color.h"
#include "platform/render/image.h"
#include "platform/render/ortho_view.h"

namespace platform {

class Scene;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
struct UIElement;

/// Draws a scene through an SDL_Renderer: the screen cleared to the main
/// camera's background, the world renderers in draw order through that
/// camera, then each canvas bottom first. Sizes come from the engine's
/// Screen, which the renderer's output is expected to match.
class SceneRenderer {
 public:
  /// `fonts` may be null: texts are then skipped.
  SceneRenderer(SDL_Renderer* renderer, FontSet* fonts);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws one frame of `scene` (without presenting it).
  void Draw(Scene& scene);
  /// The uploads for this renderer.
  TextureCache& textures() { return textures_; }
  /// Null when made without fonts.
  TextCache* texts() { return texts_.get(); }

 private:
  void DrawSprite(const SpriteRenderer& sprite, const OrthoView& view);
  void DrawParticles(const ParticleSystem& particles, const OrthoView& view);
  void DrawTrail(const TrailRenderer& trail, const OrthoView& view);
  void DrawImage(const UIElement& element);
  void DrawText(const UIElement& element);
  /// Copies `region` of `source` onto `dst`, tinted; prepared ahead when the renderer is software.
  void Copy(const std::shared_ptr<const Texture>& source, RectInt region, const SDL_Rect& dst,
            Color tint, int flip);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  std::unique_ptr<TextCache> texts_;
  std::shared_ptr<const Texture> white_;  // one texel, scaled and tinted into plain panels
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
