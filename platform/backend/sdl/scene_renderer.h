#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/text_cache.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/core/color.h"
#include "platform/render/image.h"
#include "platform/render/ortho_view.h"
#include "platform/render/rect.h"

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
/// Screen, which the renderer's output is expected to match.
///
/// A frame is first written down as what it draws (every sprite's look, the
/// particles' and trails' triangles, the canvas images and texts), then drawn
/// from that record. A frame whose record equals the last one drawn would
/// come out pixel for pixel the same, so a window need not draw or present it.
/// On a software renderer the world sprites at the bottom of the draw order
/// that rest come from a layer drawn once, with the same pixels; and, with
/// partial drawing on, a frame drawn over the last one
/// (a window's surface keeps it) redraws only where it differs from that one:
/// the places of whatever changed, before and after, clipped.
class SceneRenderer {
 public:
  /// `fonts` may be null: texts are then skipped.
  SceneRenderer(SDL_Renderer* renderer, FontSet* fonts);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Writes down what this frame of `scene` draws. True when it would look any different from the
  /// last frame drawn (or nothing has been drawn yet, or that frame owes a redraw: see
  /// DrawPrepared).
  bool Prepare(Scene& scene);
  /// Draws the frame Prepare wrote down (without presenting it), in the same frame phase: the
  /// record points into the scene. A frame drawn while a sprite's prepared copy was still being
  /// made owes a redraw, which the next Prepare reports. `whole`: every pixel is drawn, for an
  /// output that may not hold the last frame any more.
  void DrawPrepared(bool whole = false);
  /// Prepares the frame and draws it when it changed or `force` is set (then whole). True when it
  /// drew.
  bool Draw(Scene& scene, bool force = false);
  /// True when the last prepared frame holds nothing but its background colour.
  bool blank() const { return ItemCount(frame_) == 0; }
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
  /// With false a software renderer hands particles to SDL's own geometry drawing, for comparing
  /// against the copies it draws them with (a frame drawn in part needs the copies: SDL's scaled
  /// blit cut by a clip is not the whole one cut).
  void SetParticleCopiesEnabled(bool enabled) { particleCopiesEnabled_ = enabled; }
  /// With true (on a software renderer whose output keeps the last frame drawn, as a window's
  /// surface does) a frame is drawn only where it differs from the last one.
  void SetPartialEnabled(bool enabled) { partialEnabled_ = enabled; }
  /// The pixels the last frame drew, of its screen's: all of them for a frame drawn whole.
  std::uint64_t lastDrawnArea() const { return lastDrawnArea_; }
  /// Where in the renderer's output the scene's screen goes; the rest of the output is cleared to
  /// the camera's background. None (the default): the whole output. The renderer's own viewport
  /// is set only while a frame is drawn.
  void SetViewport(std::optional<RectInt> viewport) { viewport_ = viewport; }
  /// The surface a software renderer made for a surface draws into (a window's it finds itself):
  /// tinted particles are then blended onto it here, the same pixels as SDL's blit, faster.
  void SetOutputSurface(SDL_Surface* surface) { output_ = surface; }

 private:
  /// Everything that decides a world sprite's pixels on screen.
  struct SpriteLook {
    const SpriteRenderer* renderer = nullptr;
    std::uint64_t texture = 0, version = 0;
    RectInt region;
    SDL_Rect dst{0, 0, 0, 0};  // also where it draws, when drawn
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
  /// Triangles of a particle system or a trail, in the frame's vertex and index lists.
  struct GeometryLook {
    std::shared_ptr<const Texture> texture;  // null: plain colours (a trail)
    std::uint64_t textureId = 0, version = 0;
    int blend = 0;
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_Rect bounds{0, 0, 0, 0};  // every pixel its triangles may touch

    bool operator==(const GeometryLook& o) const;
  };
  /// A canvas image: a region of a texture, or a plain panel without one.
  struct ImageLook {
    std::shared_ptr<const Texture> texture;
    std::uint64_t textureId = 0, version = 0;
    RectInt region;
    SDL_Rect dst{0, 0, 0, 0};
    SDL_Color tint{0, 0, 0, 0};

    bool operator==(const ImageLook& o) const;
  };
  /// A canvas text, by what its drawn texture and place depend on.
  struct TextDraw {
    std::string text;
    TextLook look;
    Rect rect;
    SDL_Rect bounds{0, 0, 0, 0};  // where its drawn texture lands, once Bounds has looked

    bool operator==(const TextDraw& o) const;
  };
  /// One thing drawn after the bottom run of sprites, by kind and place in its list.
  struct Step {
    enum class Kind : std::uint8_t { Sprite, Geometry, Image, Text } kind;
    std::size_t index;

    bool operator==(const Step& o) const { return kind == o.kind && index == o.index; }
  };
  /// What one frame draws.
  struct Frame {
    LayerBase base;
    std::vector<SpriteLook> sprites;  // every world sprite, in draw order
    std::size_t bottom = 0;           // the sprites before the first particle system or trail
    std::vector<Step> steps;          // the rest of the world, then the canvases
    std::vector<GeometryLook> geometry;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<ImageLook> images;
    std::vector<TextDraw> texts;
    std::optional<RectInt> viewport;

    void Clear();
    bool operator==(const Frame& o) const;
  };

  static SpriteLook LookOf(const SpriteRenderer& sprite, const OrthoView& view);
  /// The n-th thing the frame draws (the bottom sprites, then the steps) and where it draws.
  struct Item {
    Step step;
    SDL_Rect bounds;
  };
  std::size_t ItemCount(const Frame& f) const { return f.bottom + f.steps.size(); }
  Item ItemOf(const Frame& f, std::size_t n) const;
  /// True when the two items (of frames `a` and `b`) draw the very same pixels in the same place.
  static bool SameItem(const Frame& a, const Item& ia, const Frame& b, const Item& ib);
  /// A hash of what decides an item's pixels, to match two frames' items quickly.
  static std::uint64_t ItemHash(const Frame& f, const Item& item);
  /// Where this frame differs from the last one drawn, as rectangles that do not overlap; none
  /// when they look the same. False when it is best drawn whole.
  bool ChangedRects(std::vector<SDL_Rect>* rects);
  /// Hands `add` the places an item of frame `f` draws on: its bounds, or for triangles the bands
  /// across them that its triangles touch.
  static void AddPlaces(const Frame& f, const Item& item,
                        const std::function<void(const SDL_Rect&)>& add);
  /// Draws the frame: into `clips` only when `partial`, else all of it.
  void DrawItems(bool partial, const std::vector<SDL_Rect>& clips);
  /// Does what drawing the item would do to the prepared copies, without drawing it, so a
  /// partly drawn frame keeps them as a whole one would.
  void KeepItem(const Item& item);
  void RecordParticles(const ParticleSystem& particles, const OrthoView& view);
  void RecordTrail(const TrailRenderer& trail, const OrthoView& view);
  void RecordImage(const UIElement& element);
  void RecordText(const UIElement& element);
  void DrawSprite(const SpriteLook& look);
  /// Keeps the prepared copy a layered sprite was drawn from, so redrawing the layer later gives
  /// the same pixels as before.
  void KeepPrepared(const SpriteLook& look);
  /// Clears the screen and draws the bottom run of sprites, through the cached layer when it can
  /// be had. Returns how many of them were drawn.
  std::size_t DrawBottom(bool partial, const std::vector<SDL_Rect>& clips);
  /// True when the layer serves this frame's bottom run: its sprites in the same order, few of
  /// them shown otherwise than now, none left out that has come to rest. Marks in moved_ the
  /// sprites it does not show as they are, and lists in layerWrong_ where it shows one as it was.
  bool LayerHolds();
  /// True when the frame's i-th sprite of the bottom run has looked the same for kRestingFrames
  /// frames drawn.
  bool Settled(std::size_t i) const;
  /// Counts, for each sprite of the bottom run, the frames drawn it has looked the same.
  void CountResting();
  /// Draws the bottom run into the layer, but for the sprites that moved since the last frame.
  void BuildLayer();
  /// Over the layer's copy in `clip`, the sprites it does not show as they are; where it holds one
  /// of its own over one of those, or shows one as it was, the whole run afresh.
  void DrawOverLayer(const SDL_Rect& clip);
  void Clear(SDL_Color background);
  /// Fills the output around the viewport, which a copy of the layer leaves as it was.
  void ClearAroundViewport(SDL_Color background);
  /// Clears the clip rectangle only (SDL_RenderClear ignores it).
  void ClearClip(SDL_Color background, const SDL_Rect& clip);
  /// A layer texture the size of the screen, when this renderer gains from one.
  bool EnsureLayer(const LayerBase& base);
  void DrawGeometry(const GeometryLook& geometry);
  /// A particle system's quads on a software renderer, one copy each, as SDL would draw them.
  void DrawQuads(const GeometryLook& geometry, SDL_Texture* texture);
  /// Blends a tinted copy of `pixels` onto the output as SDL's copy to `dst` would; false when
  /// SDL must draw it.
  bool BlendOwn(const SDL_Surface& pixels, const SDL_FRect& dst, SDL_Color tint,
                SDL_BlendMode blend);
  void DrawImage(const ImageLook& image);
  void DrawText(const TextDraw& text);
  /// The drawn texture of `text` and where it lands.
  TextTexture PlaceText(TextDraw& text);
  /// Copies `region` of `source` onto `dst`, tinted; prepared ahead when the renderer is software.
  void Copy(const std::shared_ptr<const Texture>& source, RectInt region, const SDL_Rect& dst,
            SDL_Color tint, int flip);

  SDL_Renderer* renderer_;
  std::optional<RectInt> viewport_;
  TextureCache textures_;
  std::unique_ptr<TextCache> texts_;
  std::shared_ptr<const Texture> white_;  // one texel, scaled and tinted into plain panels

  bool partialEnabled_ = false;
  bool particleCopiesEnabled_ = true;
  SDL_Surface* output_ = nullptr;
  std::uint64_t lastDrawnArea_ = 0;
  std::vector<SDL_Rect> clips_;
  // Where the last frame drawn, and this one so far, had SDL scale or tint a sprite itself while
  // its prepared copy was pending: drawn again from the copy in the next frame.
  std::vector<SDL_Rect> owed_, owedNow_;
  // What the frame drawn and the one being drawn are made of, and the table that matches them,
  // kept from frame to frame.
  std::vector<Item> itemsNow_, itemsBefore_;
  std::vector<std::uint64_t> hashesNow_, hashesBefore_;
  std::vector<std::uint16_t> common_;
  std::vector<RectInt> placesNow_, afreshNow_;

  Frame frame_;            // the frame prepared
  Frame drawn_;            // the last frame drawn
  bool prepared_ = false;  // frame_ holds this frame, not yet drawn
  bool drawnAny_ = false;
  bool owesRedraw_ = false;

  // The bottom of the world drawn once into `layer_` and copied after: the board's cells and
  // shadows cost several times more than one opaque screen copy. The sprites that were moving
  // when it was drawn are left out and drawn over the copy where they show (a pulsing tile, a
  // falling bead, a rising row); where the layer holds a sprite over one of those, that place
  // is drawn afresh. A few sprites of the layer that change are drawn so too (and where the
  // layer shows them as they were, afresh); past a few of them, or of left-out sprites come to
  // rest, the layer is drawn again.
  bool layerEnabled_ = true;
  SDL_Texture* layer_ = nullptr;
  LayerBase layerBase_;
  std::size_t layered_ = 0;             // sprites in the layer; 0 when it holds nothing usable
  std::vector<SpriteLook> layerLooks_;  // the bottom run as the layer was drawn
  std::vector<bool> layerLeft_;         // which of them it left out
  std::unordered_map<const SpriteRenderer*, std::size_t> layerIndex_;  // and where each is
  std::vector<bool> inLayer_;
  std::vector<bool> moved_;  // this frame's bottom sprites the layer does not show as they are
  std::vector<SDL_Rect> layerWrong_;  // where it shows a sprite as it was, or one gone
  // A sprite unchanged this many frames drawn rests: one that moves a pixel every few frames
  // still counts as moving.
  static constexpr int kRestingFrames = 3;
  // ... and one left out of the layer that rests this long is taken back into it.
  static constexpr int kLeftRestingFrames = 30;
  struct Resting {
    SpriteLook look;
    int frames = 0;
    std::uint64_t stamp = 0;
  };
  std::unordered_map<const SpriteRenderer*, Resting> resting_;
  std::vector<int> restingNow_;  // by place in this frame's bottom run
  std::uint64_t restingStamp_ = 0;
  bool layerStale_ = true;  // drawn while a copy was pending: draw it again
  std::uint64_t layerBuilds_ = 0;
};

}  // namespace platform
