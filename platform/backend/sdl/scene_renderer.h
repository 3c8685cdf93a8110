#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/text_cache.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/core/color.h"
#include "platform/render/image.h"
#include "platform/render/ortho_view.h"

namespace platform {

class Scene;
class Renderer;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
struct UIElement;

/// Draws a scene through an SDL_Renderer: the screen cleared to the main
/// camera's background, the world renderers in draw order through that
/// camera, then each canvas bottom first. Sizes come from the engine's
/// Screen, which the renderer's output is expected to match. On a software
/// renderer the world sprites at the bottom of the draw order that look as
/// they did last frame come from a layer drawn once, with the same pixels.
class SceneRenderer {
 public:
  /// `fonts` may be null: texts are then skipped.
  SceneRenderer(SDL_Renderer* renderer, FontSet* fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws one frame of `scene` (without presenting it).
  void Draw(Scene& scene);
  /// The uploads for this renderer.
  TextureCache& textures() { return textures_; }
  /// Null when made without fonts.
  TextCache* texts() { return texts_.get(); }
  /// World sprites, from the bottom of the draw order, held in the cached layer now.
  std::size_t layeredSprites() const { return layered_; }
  /// Times the cached layer has been drawn afresh.
  std::uint64_t layerBuilds() const { return layerBuilds_; }
  /// With false every frame is drawn whole, for comparing against the layer.
  void SetLayerEnabled(bool enabled) { layerEnabled_ = enabled; }

 private:
  /// Everything that decides a world sprite's pixels on screen.
  struct SpriteLook {
    const void* renderer = nullptr;
    std::uint64_t texture = 0, version = 0;
    RectInt region;
    SDL_Rect dst{0, 0, 0, 0};
    SDL_Color tint{0, 0, 0, 0};
    int flip = 0;
    int filter = 0;
    bool drawn = false;

    bool operator==(const SpriteLook& o) const;
  };
  /// What the layer is drawn over: the screen size and the background it is cleared to.
  struct LayerBase {
    int width = 0, height = 0;
    SDL_Color background{0, 0, 0, 0};

    bool operator==(const LayerBase& o) const;
  };
  static SpriteLook LookOf(const SpriteRenderer& sprite, const OrthoView& view);
  void DrawSprite(const SpriteRenderer& sprite, const SpriteLook& look);
  /// Keeps the prepared copy a layered sprite was drawn from, so redrawing the layer later gives
  /// the same pixels as before.
  void KeepPrepared(const SpriteRenderer& sprite, const SpriteLook& look);
  /// Clears the screen and draws the first `count` of `order` (all sprites), through the cached
  /// layer when it can be had. Returns how many of them were drawn.
  std::size_t DrawBottom(const std::vector<Renderer*>& order, std::size_t count,
                         const LayerBase& base);
  void Clear(SDL_Color background);
  /// A layer texture the size of the screen, when this renderer gains from one.
  bool EnsureLayer(const LayerBase& base);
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

  // The bottom of the world, unchanged from one frame to the next, drawn once
  // into `layer_` and copied whole after: the board's cells and shadows cost
  // several times more than one opaque screen copy. Only a run from the
  // bottom can be kept: whatever sorts above a changed sprite blends over it.
  bool layerEnabled_ = true;
  SDL_Texture* layer_ = nullptr;
  LayerBase layerBase_;
  std::size_t layered_ = 0;  // sprites in the layer; 0 when it holds nothing usable
  std::uint64_t layerBuilds_ = 0;
  std::vector<SpriteLook> looks_, lastLooks_;
  LayerBase lastBase_;
};

}  // namespace platform
