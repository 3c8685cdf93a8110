#include "platform/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/backend/sdl/tinted_blend.h"
#include "platform/core/hash.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_cover.h"
#include "platform/render/render_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"

namespace platform {

namespace {

// Rounds to the nearest step and clamps: 0.5 becomes 128, and 1.2 becomes 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whole-pixel edges, rounded edge by edge, so sprites laid side by side on a
// grid share their borders: no seams, no double-blended overlaps.
SDL_Rect Snap(const Rect& r) {
  // A sprite from 10.4 to 20.7 covers 10 to 21, and its neighbour from 20.7 starts at 21. Rounding
  // the width 10.3 instead would give 10 and leave a gap of one pixel.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.xMax())),
            y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect ToSdl(RectInt r) { return {r.x, r.y, r.width, r.height}; }

constexpr SDL_Color kWhite{255, 255, 255, 255};

// SDL's structs are plain C types without ==, so these overloads compare them field by field.
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

template <typename T, typename Eq>
bool SameLists(const std::vector<T>& a, const std::vector<T>& b, Eq eq) {
  // The sizes go first: this form of std::equal reads `b` for as long as `a` lasts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), eq);
}

// Every whole pixel the vertices' triangles may touch, a pixel wider each way for rounding.
SDL_Rect VertexBounds(const SDL_Vertex* v, std::size_t count) {
  if (count == 0) return {0, 0, 0, 0};
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (std::size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
          static_cast<int>(std::ceil(y1)) + 1 - top};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// More separate places than this, or more of the screen than this share of it, and the frame is
// drawn whole: past there the clipping costs more than it saves.
constexpr std::size_t kMostChangedRects = 48;
constexpr double kMostChangedShare = 0.6;

// What the renderer draws into: a window's surface, else (a surface of our own) packed ARGB.
Uint32 OutputFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  return surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

void Tint(SDL_Texture* t, SDL_Color c, SDL_BlendMode blend) {
  // These settings stay on the texture, so they are set before a copy; otherwise a texture shared
  // by two sprites would keep the tint of the one drawn before.
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, blend);
}

}  // namespace

// Without fonts there is no text cache. RecordText then records nothing, which is why DrawText can
// use `texts_` unchecked.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet* fonts)
    : renderer_(renderer),
      textures_(renderer),
      texts_(fonts ? std::make_unique<TextCache>(renderer, *fonts) : nullptr) {
  // One white pixel, which DrawImage has scaled and tinted into flat panels.
  Image white = MakeImage(1, 1);
  SetPixel(white, 0, 0, {255, 255, 255, 255});
  white_ = std::make_shared<Texture>(std::move(white), "white");
}

// The SDL renderer must still exist here, since destroying it frees its textures and would leave
// `layer_` dangling.
SceneRenderer::~SceneRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

// Pixels are not compared; id and version stand for them, so a texture altered in place is noticed
// only if its version moves.
bool SceneRenderer::SpriteLook::operator==(const SpriteLook& o) const {
  return renderer == o.renderer && texture == o.texture && version == o.version &&
         region == o.region && Same(dst, o.dst) && Same(tint, o.tint) && flip == o.flip &&
         filter == o.filter && drawn == o.drawn;
}

bool SceneRenderer::LayerBase::operator==(const LayerBase& o) const {
  return width == o.width && height == o.height && Same(background, o.background);
}

// Only the ranges are compared here. The vertices and indices they point at are compared as whole
// lists in Frame's operator.
bool SceneRenderer::GeometryLook::operator==(const GeometryLook& o) const {
  return textureId == o.textureId && version == o.version && blend == o.blend &&
         firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
         firstIndex == o.firstIndex && indexCount == o.indexCount;
}

bool SceneRenderer::ImageLook::operator==(const ImageLook& o) const {
  return textureId == o.textureId && version == o.version && region == o.region &&
         Same(dst, o.dst) && Same(tint, o.tint);
}

bool SceneRenderer::TextDraw::operator==(const TextDraw& o) const {
  return text == o.text && look.pixelSize == o.look.pixelSize && Same(look.color, o.look.color) &&
         look.bold == o.look.bold && look.outlinePx == o.look.outlinePx &&
         Same(look.outlineColor, o.look.outlineColor) && look.alignment == o.look.alignment &&
         rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
         rect.height == o.rect.height;
}

// `base` and `viewport` are left alone because Prepare assigns both right after.
void SceneRenderer::Frame::Clear() {
  bottom = 0;
  sprites.clear();
  steps.clear();
  geometry.clear();
  vertices.clear();
  indices.clear();
  images.clear();
  texts.clear();
}

bool SceneRenderer::Frame::operator==(const Frame& o) const {
  const auto vertexEq = [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); };
  // The vertices come last, so the longest float comparison runs only when everything else is
  // equal.
  return base == o.base && bottom == o.bottom && sprites == o.sprites && steps == o.steps &&
         geometry == o.geometry && indices == o.indices && images == o.images && texts == o.texts &&
         viewport == o.viewport && SameLists(vertices, o.vertices, vertexEq);
}

void SceneRenderer::Clear(SDL_Color bg) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  // SDL clears the whole output, the viewport's surroundings too.
  SDL_RenderClear(renderer_);
}

// Fills the bars beside the viewport. The layer path in DrawBottom needs this because it makes no
// full clear of the output.
void SceneRenderer::ClearAroundViewport(SDL_Color bg) {
  if (!viewport_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  const SDL_Rect v = ToSdl(*viewport_);
  if (v.x <= 0 && v.y <= 0 && v.x + v.w >= w && v.y + v.h >= h) return;
  // For an output of 1000 x 600 and a viewport 800 wide at x = 100, the top and bottom strips have
  // no height and are skipped, and the left and right ones are each 100 x 600.
  const SDL_Rect around[] = {{0, 0, w, v.y},
                             {0, v.y + v.h, w, h - v.y - v.h},
                             {0, v.y, v.x, v.h},
                             {v.x + v.w, v.y, w - v.x - v.w, v.h}};
  // Fills are clipped to the viewport, so they are made with none.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  for (const SDL_Rect& r : around) {
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  }
  // Later drawing uses coordinates relative to the viewport, so it has to be put back.
  SDL_RenderSetViewport(renderer_, &v);
}

void SceneRenderer::ClearClip(SDL_Color bg, const SDL_Rect& clip) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderFillRect(renderer_, &clip);
}

bool SceneRenderer::Draw(Scene& scene, bool force) {
  const bool changed = Prepare(scene);
  if (!changed && !force) return false;
  DrawPrepared(force);
  return true;
}

// Fills `frame_` without drawing anything, and tells whether DrawPrepared would give a different
// picture from the last one drawn.
bool SceneRenderer::Prepare(Scene& scene) {
  frame_.Clear();
  const Screen* screen = scene.engine().screen;
  int width = screen ? screen->width : 0, height = screen ? screen->height : 0;
  if (!screen) SDL_GetRendererOutputSize(renderer_, &width, &height);

  Camera* camera = Camera::main(scene);
  // Without a camera the world is left out, but the canvases are still recorded over opaque black.
  const SDL_Color bg = camera ? ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
  frame_.base = {width, height, bg};
  frame_.viewport = viewport_;

  if (camera) {
    OrthoView view = camera->view();
    // The view takes the size recorded in `base`, so positions and background refer to the same
    // picture.
    view.screenWidth = width;
    view.screenHeight = height;
    if (const RenderRegistry* registry = scene.FindSystem<RenderRegistry>()) {
      // Particles and trails move on their own, so only the sprites under the
      // first of them can be held still in the layer.
      bool pastBottom = false;
      for (const Renderer* r : registry->DrawOrder()) {
        switch (r->kind()) {
          case RendererKind::Sprite:
            // Invisible sprites are recorded too, marked as not drawn. DrawBottom compares by
            // position, so a sprite leaving the screen changes its own entry and does not shift
            // those after it.
            frame_.sprites.push_back(LookOf(static_cast<const SpriteRenderer&>(*r), view));
            if (pastBottom) {
              // For sprites A and B, a live particle system and then sprite C, `bottom` is 2 and
              // the steps are the particles followed by sprite index 2.
              frame_.steps.push_back({Step::Kind::Sprite, frame_.sprites.size() - 1});
            } else {
              frame_.bottom = frame_.sprites.size();
            }
            break;
          case RendererKind::Particles:
            // Set even if the system records nothing, so the split between layer and steps stays
            // put when its particles run out.
            pastBottom = true;
            RecordParticles(static_cast<const ParticleSystem&>(*r), view);
            break;
          case RendererKind::Trail:
            pastBottom = true;
            RecordTrail(static_cast<const TrailRenderer&>(*r), view);
            break;
        }
      }
    }
  }

  if (const CanvasRegistry* canvases = scene.FindSystem<CanvasRegistry>()) {
    for (const Canvas* canvas : canvases->DrawOrder()) {
      for (const UIElement& e : CollectElements(*canvas)) {
        // The image goes first, so an element's text lies on its own background.
        if (e.image) RecordImage(e);
        if (e.text) RecordText(e);
      }
    }
  }
  prepared_ = true;
  return !drawnAny_ || owesRedraw_ || !(frame_ == drawn_);
}

void SceneRenderer::DrawPrepared(bool whole) {
  if (!prepared_) return;
  // SDL resets the viewport when the window's size changes, so it is set for every frame.
  if (viewport_) {
    const SDL_Rect v = ToSdl(*viewport_);
    SDL_RenderSetViewport(renderer_, &v);
  } else {
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  const std::uint64_t deferred = textures_.deferred();
  for (TextDraw& text : frame_.texts) PlaceText(text);
  // Only what the output still shows of the last frame can be drawn over: not after a drawing that
  // owed a redraw, nor on another screen, background or place.
  const bool partial = partialEnabled_ && !whole && textures_.software() && drawnAny_ &&
                       frame_.base == drawn_.base && frame_.viewport == drawn_.viewport &&
                       ChangedRects(&clips_);
  if (!partial) clips_.clear();
  DrawItems(partial, clips_);
  const auto screenArea = static_cast<std::uint64_t>(std::max(frame_.base.width, 0)) *
                          static_cast<std::uint64_t>(std::max(frame_.base.height, 0));
  lastDrawnArea_ = 0;
  for (const SDL_Rect& c : clips_) lastDrawnArea_ += static_cast<std::uint64_t>(c.w) * c.h;
  if (!partial) lastDrawnArea_ = screenArea;
  textures_.EndFrame();
  if (texts_) texts_->EndFrame();
  // SDL scaled and tinted some sprite itself while its prepared copy was
  // pending; the copy draws it a shade differently, so the next frame is
  // drawn even if nothing moves, there at least.
  owesRedraw_ = textures_.deferred() != deferred;
  std::swap(owed_, owedNow_);
  owedNow_.clear();
  std::swap(drawn_, frame_);
  drawnAny_ = true;
  prepared_ = false;
  // SDL maps each finger event into the renderer's viewport as the event arrives, and clamps one
  // beside it to its edge. Between frames the viewport is the whole output, so fingers arrive as
  // fractions of the window, the same whether or not a frame was drawn since the window changed.
  SDL_RenderSetViewport(renderer_, nullptr);
}

SceneRenderer::Item SceneRenderer::ItemOf(const Frame& f, std::size_t n) const {
  if (n < f.bottom) {
    const SpriteLook& look = f.sprites[n];
    return {{Step::Kind::Sprite, n}, look.drawn ? look.dst : SDL_Rect{0, 0, 0, 0}};
  }
  const Step& step = f.steps[n - f.bottom];
  switch (step.kind) {
    case Step::Kind::Sprite: {
      const SpriteLook& look = f.sprites[step.index];
      return {step, look.drawn ? look.dst : SDL_Rect{0, 0, 0, 0}};
    }
    case Step::Kind::Geometry:
      return {step, f.geometry[step.index].bounds};
    case Step::Kind::Image:
      return {step, f.images[step.index].dst};
    case Step::Kind::Text:
      return {step, f.texts[step.index].bounds};
  }
  return {step, {0, 0, 0, 0}};
}

bool SceneRenderer::SameItem(const Frame& a, const Item& ia, const Frame& b, const Item& ib) {
  if (ia.step.kind != ib.step.kind) return false;
  const std::size_t i = ia.step.index, j = ib.step.index;
  switch (ia.step.kind) {
    case Step::Kind::Sprite:
      return a.sprites[i] == b.sprites[j];
    case Step::Kind::Image:
      return a.images[i] == b.images[j];
    case Step::Kind::Text:
      return a.texts[i] == b.texts[j];
    case Step::Kind::Geometry: {
      const GeometryLook& ga = a.geometry[i];
      const GeometryLook& gb = b.geometry[j];
      if (ga.textureId != gb.textureId || ga.version != gb.version || ga.blend != gb.blend ||
          ga.vertexCount != gb.vertexCount || ga.indexCount != gb.indexCount) {
        return false;
      }
      const auto va = a.vertices.begin() + static_cast<std::ptrdiff_t>(ga.firstVertex);
      const auto vb = b.vertices.begin() + static_cast<std::ptrdiff_t>(gb.firstVertex);
      const auto xa = a.indices.begin() + static_cast<std::ptrdiff_t>(ga.firstIndex);
      const auto xb = b.indices.begin() + static_cast<std::ptrdiff_t>(gb.firstIndex);
      return std::equal(va, va + static_cast<std::ptrdiff_t>(ga.vertexCount), vb,
                        [](const SDL_Vertex& p, const SDL_Vertex& q) { return Same(p, q); }) &&
             std::equal(xa, xa + static_cast<std::ptrdiff_t>(ga.indexCount), xb);
    }
  }
  return false;
}

std::uint64_t SceneRenderer::ItemHash(const Frame& f, const Item& item) {
  std::uint64_t h = static_cast<std::uint64_t>(item.step.kind) + 1;
  const auto mix = [&h](const auto&... values) {
    for (const std::uint64_t v : {static_cast<std::uint64_t>(values)...}) {
      h = Hash64(&v, sizeof v, h);
    }
  };
  const auto rect = [&](const SDL_Rect& r) { mix(r.x, r.y, r.w, r.h); };
  const auto color = [&](const SDL_Color& c) { mix(c.r, c.g, c.b, c.a); };
  const std::size_t i = item.step.index;
  switch (item.step.kind) {
    case Step::Kind::Sprite: {
      const SpriteLook& s = f.sprites[i];
      mix(reinterpret_cast<std::uintptr_t>(s.renderer), s.texture, s.version, s.flip, s.filter,
          s.drawn, s.region.x, s.region.y, s.region.width, s.region.height);
      rect(s.dst);
      color(s.tint);
      break;
    }
    case Step::Kind::Image: {
      const ImageLook& im = f.images[i];
      mix(im.textureId, im.version, im.region.x, im.region.y, im.region.width, im.region.height);
      rect(im.dst);
      color(im.tint);
      break;
    }
    case Step::Kind::Text: {
      const TextDraw& t = f.texts[i];
      h = Hash64(t.text, h);
      mix(t.look.pixelSize, t.look.bold, t.look.outlinePx, static_cast<int>(t.look.alignment));
      color(t.look.color);
      color(t.look.outlineColor);
      rect(t.bounds);
      break;
    }
    case Step::Kind::Geometry: {
      const GeometryLook& g = f.geometry[i];
      mix(g.textureId, g.version, g.blend, g.vertexCount, g.indexCount);
      for (std::size_t v = g.firstVertex; v < g.firstVertex + g.vertexCount; ++v) {
        const SDL_Vertex& x = f.vertices[v];
        const float xy[4] = {x.position.x, x.position.y, x.tex_coord.x, x.tex_coord.y};
        h = Hash64(xy, sizeof xy, h);
        color(x.color);
      }
      h = Hash64(f.indices.data() + g.firstIndex, g.indexCount * sizeof(int), h);
      break;
    }
  }
  return h;
}

void SceneRenderer::AddPlaces(const Frame& f, const Item& item,
                              const std::function<void(const SDL_Rect&)>& add) {
  if (item.step.kind != Step::Kind::Geometry) {
    add(item.bounds);
    return;
  }
  // A spray of particles or a trail across the screen covers little of the box around it all,
  // and everything under that box would be drawn again: the triangles are gathered by the band
  // of the box their tops lie in, and each band adds the box around its own triangles. A clip may
  // cut a triangle: a particle is drawn as a copy of its dot at its size, which SDL cuts exactly,
  // and a trail's triangles are filled pixel by pixel, each pixel as it would be unclipped.
  const GeometryLook& g = f.geometry[item.step.index];
  const SDL_Rect& box = g.bounds;
  constexpr int kBands = 8, kLeastBand = 48;
  const int band = std::max(kLeastBand, (box.h + kBands - 1) / kBands);
  const int count = (box.h + band - 1) / band;
  if (count <= 1 || g.indexCount < 3) {
    add(box);
    return;
  }
  struct Span {
    int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min(), bottom = std::numeric_limits<int>::min();
  };
  std::array<Span, kBands + 1> spans{};
  const SDL_Vertex* v = f.vertices.data() + g.firstVertex;
  const int* index = f.indices.data() + g.firstIndex;
  for (std::size_t t = 0; t + 3 <= g.indexCount; t += 3) {
    const SDL_Vertex tri[3] = {v[index[t]], v[index[t + 1]], v[index[t + 2]]};
    const SDL_Rect r = VertexBounds(tri, 3);  // padded as the whole box is
    Span& s = spans[static_cast<std::size_t>(std::clamp((r.y - box.y) / band, 0, count - 1))];
    s.left = std::min(s.left, r.x);
    s.top = std::min(s.top, r.y);
    s.right = std::max(s.right, r.x + r.w);
    s.bottom = std::max(s.bottom, r.y + r.h);
  }
  for (int b = 0; b < count; ++b) {
    const Span& s = spans[static_cast<std::size_t>(b)];
    if (s.left < s.right) add({s.left, s.top, s.right - s.left, s.bottom - s.top});
  }
}

bool SceneRenderer::ChangedRects(std::vector<SDL_Rect>* rects) {
  // A pixel outside every rectangle is covered, in order, by the same things drawn the same way
  // as last time: the things of the two frames are matched in their draw order (the longest
  // run they have in common, in order), and every thing left unmatched has its place, in the
  // frame it is in, in a rectangle. A thing added or gone, then, costs its own place only, not
  // the place of everything drawn after it.
  std::vector<SDL_Rect>& out = *rects;
  out.clear();
  const SDL_Rect screen{0, 0, frame_.base.width, frame_.base.height};
  const std::function<void(const SDL_Rect&)> add = [&](const SDL_Rect& r) {
    SDL_Rect on;
    if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &screen, &on)) out.push_back(on);
  };
  for (const SDL_Rect& r : owed_) add(r);
  const auto list = [this](const Frame& f, std::vector<Item>& items,
                           std::vector<std::uint64_t>& hashes) {
    items.clear();
    hashes.clear();
    for (std::size_t n = 0; n < ItemCount(f); ++n) {
      items.push_back(ItemOf(f, n));
      hashes.push_back(ItemHash(f, items.back()));
    }
  };
  list(frame_, itemsNow_, hashesNow_);
  list(drawn_, itemsBefore_, hashesBefore_);
  const std::size_t now = itemsNow_.size(), before = itemsBefore_.size();
  const auto same = [&](std::size_t i, std::size_t j) {
    return hashesNow_[i] == hashesBefore_[j] &&
           SameItem(frame_, itemsNow_[i], drawn_, itemsBefore_[j]);
  };
  // The common start and end, then the longest common run of what is between.
  std::size_t head = 0, tail = 0;
  while (head < now && head < before && same(head, head)) ++head;
  while (tail < now - head && tail < before - head && same(now - 1 - tail, before - 1 - tail)) {
    ++tail;
  }
  const std::size_t n = now - head - tail, m = before - head - tail;
  constexpr std::size_t kMostMatched = 1u << 18;
  if (n * m > kMostMatched) {
    // Too many to match: by place in the order.
    for (std::size_t k = 0; k < std::max(n, m); ++k) {
      if (k < n && k < m && same(head + k, head + k)) continue;
      if (k < n) AddPlaces(frame_, itemsNow_[head + k], add);
      if (k < m) AddPlaces(drawn_, itemsBefore_[head + k], add);
    }
  } else {
    // common(i, j): the longest common run of the things from i and from j on.
    const std::size_t w = m + 1;
    common_.assign((n + 1) * w, 0);
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        common_[i * w + j] = hashesNow_[head + i] == hashesBefore_[head + j]
                                 ? static_cast<std::uint16_t>(common_[(i + 1) * w + j + 1] + 1)
                                 : std::max(common_[(i + 1) * w + j], common_[i * w + j + 1]);
      }
    }
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
      if (hashesNow_[head + i] == hashesBefore_[head + j]) {
        // A hash that agrees on things that differ leaves both unmatched: more drawn, never less.
        if (!same(head + i, head + j)) {
          AddPlaces(frame_, itemsNow_[head + i], add);
          AddPlaces(drawn_, itemsBefore_[head + j], add);
        }
        ++i;
        ++j;
      } else if (common_[(i + 1) * w + j] >= common_[i * w + j + 1]) {
        AddPlaces(frame_, itemsNow_[head + i++], add);
      } else {
        AddPlaces(drawn_, itemsBefore_[head + j++], add);
      }
    }
    for (; i < n; ++i) AddPlaces(frame_, itemsNow_[head + i], add);
    for (; j < m; ++j) AddPlaces(drawn_, itemsBefore_[head + j], add);
  }
  if (out.size() > 16 * kMostChangedRects) return false;
  // No pixel is drawn twice: the places become pieces that cover them and do not overlap, or, when
  // those are too many, overlapping places become the box around them.
  std::vector<RectInt>& places = placesNow_;
  places.clear();
  for (const SDL_Rect& r : out) places.push_back({r.x, r.y, r.w, r.h});
  const std::vector<RectInt> pieces = DisjointCover(places);
  const bool few = pieces.size() <= kMostChangedRects;
  if (few) {
    out.clear();
    for (const RectInt& p : pieces) out.push_back(ToSdl(p));
  }
  for (bool merged = !few; merged;) {
    merged = false;
    for (std::size_t i = 0; i < out.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < out.size(); ++j) {
        if (!Overlap(out[i], out[j])) continue;
        out[i] = Union(out[i], out[j]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  if (out.size() > kMostChangedRects) return false;
  double area = 0;
  for (const SDL_Rect& r : out) area += static_cast<double>(r.w) * r.h;
  return area <= kMostChangedShare * static_cast<double>(screen.w) * screen.h;
}

void SceneRenderer::KeepItem(const Item& item) {
  switch (item.step.kind) {
    case Step::Kind::Sprite:
      KeepPrepared(frame_.sprites[item.step.index]);
      break;
    case Step::Kind::Image: {
      const ImageLook& image = frame_.images[item.step.index];
      const SDL_Color& c = image.tint;
      if (!image.texture) {
        textures_.GetPrepared(white_, {0, 0, 1, 1}, image.dst.w, image.dst.h, {c.r, c.g, c.b, c.a});
      } else if (image.dst.w != image.region.width || image.dst.h != image.region.height ||
                 !Same(c, kWhite)) {
        textures_.GetPrepared(image.texture, image.region, image.dst.w, image.dst.h,
                              {c.r, c.g, c.b, c.a});
      }
      break;
    }
    case Step::Kind::Geometry:
    case Step::Kind::Text:
      break;  // uploads and drawn texts are kept while their sources live
  }
}

void SceneRenderer::DrawItems(bool partial, const std::vector<SDL_Rect>& clips) {
  // In the order a whole frame draws, so the prepared copies are asked for (and made, a few a
  // frame) in the same order, and come out the same.
  std::size_t clip = clips.size();  // the one set now; none yet
  const auto each = [&](const Item& item, const auto& draw) {
    if (!partial) {
      draw();
      return;
    }
    bool drawn = false;
    for (std::size_t c = 0; c < clips.size(); ++c) {
      if (!Overlap(item.bounds, clips[c])) continue;
      if (clip != c) SDL_RenderSetClipRect(renderer_, &clips[c]);
      clip = c;
      draw();
      drawn = true;
    }
    if (!drawn) KeepItem(item);
  };
  const std::size_t fromLayer = DrawBottom(partial, clips);
  if (partial && !clips.empty()) {
    SDL_RenderSetClipRect(renderer_, &clips.front());
    clip = 0;
  }
  for (std::size_t n = fromLayer; n < ItemCount(frame_); ++n) {
    const Item item = ItemOf(frame_, n);
    const std::size_t i = item.step.index;
    switch (item.step.kind) {
      case Step::Kind::Sprite:
        each(item, [&] { DrawSprite(frame_.sprites[i]); });
        break;
      case Step::Kind::Geometry:
        each(item, [&] { DrawGeometry(frame_.geometry[i]); });
        break;
      case Step::Kind::Image:
        each(item, [&] { DrawImage(frame_.images[i]); });
        break;
      case Step::Kind::Text:
        each(item, [&] { DrawText(frame_.texts[i]); });
        break;
    }
  }
  if (partial) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SceneRenderer::EnsureLayer(const LayerBase& base) {
  // A GPU renderer draws the board faster than it would copy a layer; the
  // layer also has to cover exactly what the clear covers.
  if (!layerEnabled_ || !textures_.software() || !SDL_RenderTargetSupported(renderer_)) {
    return false;
  }
  int w = 0, h = 0;
  if (viewport_) {
    w = viewport_->width;
    h = viewport_->height;
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    return false;
  }
  if (w != base.width || h != base.height) return false;
  if (layer_) {
    if (SDL_QueryTexture(layer_, nullptr, nullptr, &w, &h) == 0 && w == base.width &&
        h == base.height) {
      return true;
    }
    SDL_DestroyTexture(layer_);
    layered_ = 0;
  }
  layerStale_ = true;
  // The output's own format: blending into the layer then rounds as blending into the output
  // does, and the layer is copied onto it row by row (a window's surface, without alpha, would
  // take a layer with alpha pixel by pixel).
  layer_ = SDL_CreateTexture(renderer_, OutputFormat(renderer_), SDL_TEXTUREACCESS_TARGET,
                             base.width, base.height);
  layered_ = 0;
  return layer_ != nullptr;
}

bool SceneRenderer::LayerHolds() {
  const std::size_t n = frame_.bottom;
  if (layerStale_ || !(layerBase_ == frame_.base)) return false;
  // A few sprites the layer shows otherwise than now (changed or new) are drawn over it, and where
  // it shows them as they were the place is drawn afresh; once one of them, or of those it left
  // out, comes to rest (or more change at once) it is drawn again.
  constexpr std::size_t kMostChanged = 8;
  std::size_t changed = 0;
  moved_.assign(n, false);
  layerWrong_.clear();
  inLayer_.assign(layerLooks_.size(), false);
  std::size_t next = 0;  // the sprites it holds keep their order
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteLook& look = frame_.sprites[i];
    const auto it = layerIndex_.find(look.renderer);
    if (it == layerIndex_.end()) {
      if (Settled(i) || ++changed > kMostChanged) return false;
      moved_[i] = true;
      continue;
    }
    const std::size_t j = it->second;
    if (j < next) return false;
    next = j + 1;
    inLayer_[j] = true;
    if (!layerLeft_[j] && look == layerLooks_[j]) continue;
    // One left out is drawn over the copy only where its place changes, so it may rest a while.
    if (layerLeft_[j] ? restingNow_[i] >= kLeftRestingFrames : Settled(i)) return false;
    moved_[i] = true;
    if (layerLeft_[j]) continue;
    if (++changed > kMostChanged) return false;
    if (layerLooks_[j].drawn) layerWrong_.push_back(layerLooks_[j].dst);
  }
  // One gone (or drawn above a spray or trail for now, which ends the run before it) leaves the
  // layer wrong where it was, and nothing else: the layer stays for when it returns.
  for (std::size_t j = 0; j < layerLooks_.size(); ++j) {
    if (!inLayer_[j] && !layerLeft_[j] && layerLooks_[j].drawn) {
      layerWrong_.push_back(layerLooks_[j].dst);
    }
  }
  return true;
}

bool SceneRenderer::Settled(std::size_t i) const { return restingNow_[i] >= kRestingFrames; }

void SceneRenderer::CountResting() {
  const std::size_t n = frame_.bottom;
  ++restingStamp_;
  restingNow_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteLook& look = frame_.sprites[i];
    auto [it, fresh] = resting_.try_emplace(look.renderer);
    Resting& r = it->second;
    if (fresh || !(r.look == look)) {
      // What the first frame shows rests; what appears later is taken to move until it rests.
      r.frames = fresh && layerLooks_.empty() ? kRestingFrames : 0;
      r.look = look;
    } else {
      r.frames = std::min(r.frames + 1, kLeftRestingFrames);
    }
    r.stamp = restingStamp_;
    restingNow_[i] = r.frames;
  }
  std::erase_if(resting_, [this](const auto& kv) { return kv.second.stamp != restingStamp_; });
}

void SceneRenderer::BuildLayer() {
  const std::size_t n = frame_.bottom;
  // What moves now is left out and drawn over the copy where it shows, so the layer outlasts it.
  layerLeft_.assign(n, false);
  layerIndex_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    layerLeft_[i] = !Settled(i);
    layerIndex_[frame_.sprites[i].renderer] = i;
  }
  moved_ = layerLeft_;
  layerWrong_.clear();
  Clear(frame_.base.background);
  const std::uint64_t deferred = textures_.deferred();
  for (std::size_t i = 0; i < n; ++i) {
    if (layerLeft_[i]) {
      KeepPrepared(frame_.sprites[i]);
    } else {
      DrawSprite(frame_.sprites[i]);
    }
  }
  layerLooks_.assign(frame_.sprites.begin(),
                     frame_.sprites.begin() + static_cast<std::ptrdiff_t>(n));
  layerBase_ = frame_.base;
  // A sprite SDL drew itself while its prepared copy was pending would look a shade different
  // once the copy exists, so such a layer serves this frame only.
  layerStale_ = textures_.deferred() != deferred;
  ++layerBuilds_;
}

void SceneRenderer::DrawOverLayer(const SDL_Rect& clip) {
  const std::size_t n = frame_.bottom;
  // The copy is right but where the layer shows a sprite as it was (or one now gone), or one of
  // its own sprites over one it does not show: those places are drawn afresh, the rest gets the
  // sprites it does not show drawn over it.
  std::vector<RectInt>& afresh = afreshNow_;
  afresh.clear();
  const auto add = [&](const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (SDL_IntersectRect(&a, &b, &r)) afresh.push_back({r.x, r.y, r.w, r.h});
  };
  for (const SDL_Rect& was : layerWrong_) add(was, clip);
  bool over = false;
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteLook& look = frame_.sprites[i];
    SDL_Rect mine;
    if (!moved_[i] || !look.drawn || !SDL_IntersectRect(&look.dst, &clip, &mine)) continue;
    over = true;
    for (std::size_t j = i + 1; j < n; ++j) {
      const SpriteLook& above = frame_.sprites[j];
      if (!moved_[j] && above.drawn) add(above.dst, mine);
    }
  }
  if (over) {
    for (std::size_t i = 0; i < n; ++i) {
      const SpriteLook& look = frame_.sprites[i];
      if (moved_[i] && look.drawn && Overlap(look.dst, clip)) DrawSprite(look);
    }
  }
  if (afresh.empty()) return;
  for (const RectInt& piece : DisjointCover(afresh)) {
    const SDL_Rect r = ToSdl(piece);
    SDL_RenderSetClipRect(renderer_, &r);
    ClearClip(frame_.base.background, r);
    for (std::size_t i = 0; i < n; ++i) {
      const SpriteLook& look = frame_.sprites[i];
      if (look.drawn && Overlap(look.dst, r)) DrawSprite(look);
    }
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

std::size_t SceneRenderer::DrawBottom(bool partial, const std::vector<SDL_Rect>& clips) {
  const LayerBase& base = frame_.base;
  const std::size_t n = frame_.bottom;
  if (n == 0 || !EnsureLayer(base)) {
    layered_ = 0;
    layerLooks_.clear();
    if (!partial) {
      Clear(base.background);
      return 0;
    }
    for (const SDL_Rect& c : clips) {
      SDL_RenderSetClipRect(renderer_, &c);
      ClearClip(base.background, c);
    }
    return 0;
  }
  CountResting();
  if (LayerHolds()) {
    for (std::size_t i = 0; i < n; ++i) KeepPrepared(frame_.sprites[i]);
  } else {
    // The layer is drawn whole, whatever part of the screen this frame draws.
    if (partial) SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
      layered_ = 0;
      layerLooks_.clear();
      Clear(base.background);
      return 0;
    }
    BuildLayer();
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  layered_ = static_cast<std::size_t>(std::count(moved_.begin(), moved_.end(), false));
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(layer_, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer_, 255);
  if (partial) {
    for (const SDL_Rect& c : clips) {
      SDL_RenderSetClipRect(renderer_, &c);
      SDL_RenderCopy(renderer_, layer_, &c, &c);
      DrawOverLayer(c);
    }
    return n;
  }
  ClearAroundViewport(base.background);
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  // What the layer left out or shows otherwise, in pieces around where it was and is.
  std::vector<RectInt>& places = placesNow_;
  places.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const SpriteLook& look = frame_.sprites[i];
    if (moved_[i] && look.drawn) places.push_back({look.dst.x, look.dst.y, look.dst.w, look.dst.h});
  }
  for (const SDL_Rect& was : layerWrong_) places.push_back({was.x, was.y, was.w, was.h});
  if (places.empty()) return n;
  const SDL_Rect screen{0, 0, base.width, base.height};
  for (const RectInt& piece : DisjointCover(places)) {
    const SDL_Rect r = ToSdl(piece);
    SDL_Rect on;
    if (!SDL_IntersectRect(&r, &screen, &on)) continue;
    SDL_RenderSetClipRect(renderer_, &on);
    DrawOverLayer(on);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return n;
}

SceneRenderer::SpriteLook SceneRenderer::LookOf(const SpriteRenderer& sprite,
                                                const OrthoView& view) {
  SpriteLook look;
  look.renderer = &sprite;
  // Returns with `drawn` false, and DrawSprite and KeepPrepared then skip the entry.
  if (!sprite.sprite || sprite.color.a <= 0) return look;
  look.dst = Snap(view.WorldToScreenRect(sprite.worldRect()));
  const SDL_Rect& dst = look.dst;
  // A rectangle that only touches the edge is outside too: x = -20 with width 20 ends at 0 and
  // covers no pixel.
  if (dst.w <= 0 || dst.h <= 0 || dst.x >= view.screenWidth || dst.y >= view.screenHeight ||
      dst.x + dst.w <= 0 || dst.y + dst.h <= 0) {
    return look;
  }
  const Texture& texture = *sprite.sprite.texture;
  look.texture = texture.id();
  look.version = texture.version();
  look.filter = static_cast<int>(texture.filter);
  look.region = sprite.sprite.pixels();
  look.tint = ToSdl(sprite.color);
  const Vector3 scale = sprite.transform().lossyScale();
  // A flip and a negative scale cancel out: `flipX` with x scale -1 mirrors twice, so the sprite
  // is drawn unflipped.
  const bool fx = sprite.flipX != (scale.x < 0), fy = sprite.flipY != (scale.y < 0);
  look.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  look.drawn = true;
  return look;
}

void SceneRenderer::DrawSprite(const SpriteLook& look) {
  if (!look.drawn) return;
  Copy(look.renderer->sprite.texture, look.region, look.dst, look.tint, look.flip);
}

void SceneRenderer::KeepPrepared(const SpriteLook& look) {
  if (!look.drawn) return;
  const SDL_Color& c = look.tint;
  // The same test as in Copy. The two must change together, or sprites held in the layer would
  // request other copies than drawing them does.
  if (look.dst.w != look.region.width || look.dst.h != look.region.height || !Same(c, kWhite)) {
    textures_.GetPrepared(look.renderer->sprite.texture, look.region, look.dst.w, look.dst.h,
                          {c.r, c.g, c.b, c.a});
  }
}

void SceneRenderer::Copy(const std::shared_ptr<const Texture>& source, RectInt region,
                         const SDL_Rect& dst, SDL_Color tint, int flip) {
  SDL_Rect src = ToSdl(region);
  SDL_Texture* texture = nullptr;
  if (dst.w != src.w || dst.h != src.h || !Same(tint, kWhite)) {
    const std::uint64_t deferred = textures_.deferred();
    texture = textures_.GetPrepared(source, region, dst.w, dst.h, {tint.r, tint.g, tint.b, tint.a});
    if (texture) {
      src = {0, 0, dst.w, dst.h};
      tint = kWhite;
    } else if (textures_.deferred() != deferred) {
      owedNow_.push_back(dst);
      // SDL scales it through a temporary surface, and a clip that cuts it changes how it
      // scales: then the same stretch, made whole, is drawn and cut exactly.
      SDL_Rect clip{0, 0, 0, 0};
      SDL_RenderGetClipRect(renderer_, &clip);
      SDL_Rect inside;
      const bool cut =
          !SDL_RectEmpty(&clip) && !(SDL_IntersectRect(&clip, &dst, &inside) && Same(inside, dst));
      if (cut && flip == 0 && (dst.w != src.w || dst.h != src.h) && textures_.Get(source)) {
        texture = textures_.GetStretched(source, region, dst.w, dst.h, 1);
        if (texture) src = {0, 0, dst.w, dst.h};
      }
    }
  }
  if (!texture) texture = textures_.Get(source);
  if (!texture) return;
  Tint(texture, tint, SDL_BLENDMODE_BLEND);
  if (flip == 0) {
    SDL_RenderCopy(renderer_, texture, &src, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  }
}

void SceneRenderer::RecordParticles(const ParticleSystem& system, const OrthoView& view) {
  if (system.particles().empty() || !system.material || !system.material->mainTexture) return;
  const ParticleMaterial& material = *system.material;
  const Texture& tex = *material.mainTexture;
  if (tex.width() <= 0 || tex.height() <= 0) return;  // say, a word no font could draw
  RectInt region = material.textureRegion;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, tex.width(), tex.height()};
  const auto texWidth = static_cast<float>(tex.width());
  const auto texHeight = static_cast<float>(tex.height());
  const float u0 = static_cast<float>(region.x) / texWidth,
              v0 = static_cast<float>(region.y) / texHeight;
  const float u1 = static_cast<float>(region.x + region.width) / texWidth;
  const float v1 = static_cast<float>(region.y + region.height) / texHeight;

  GeometryLook g;
  g.texture = material.mainTexture;
  g.textureId = tex.id();
  g.version = tex.version();
  g.blend = material.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  g.firstVertex = frame_.vertices.size();
  g.firstIndex = frame_.indices.size();
  const float ppu = view.pixelsPerUnit();
  for (const Particle& p : system.particles()) {
    const float half = system.SizeOf(p) * ppu * 0.5f;
    if (half <= 0) continue;
    const SDL_Color c = ToSdl(system.ColorOf(p));
    if (c.a == 0) continue;
    const Vector2 at = view.WorldToScreen(p.position.xy());
    const int base = static_cast<int>(frame_.vertices.size() - g.firstVertex);
    frame_.vertices.push_back({{at.x - half, at.y - half}, c, {u0, v0}});
    frame_.vertices.push_back({{at.x + half, at.y - half}, c, {u1, v0}});
    frame_.vertices.push_back({{at.x + half, at.y + half}, c, {u1, v1}});
    frame_.vertices.push_back({{at.x - half, at.y + half}, c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) frame_.indices.push_back(base + k);
  }
  g.vertexCount = frame_.vertices.size() - g.firstVertex;
  g.indexCount = frame_.indices.size() - g.firstIndex;
  if (g.indexCount == 0) return;
  g.bounds = VertexBounds(frame_.vertices.data() + g.firstVertex, g.vertexCount);
  frame_.steps.push_back({Step::Kind::Geometry, frame_.geometry.size()});
  frame_.geometry.push_back(std::move(g));
}

void SceneRenderer::RecordTrail(const TrailRenderer& trail, const OrthoView& view) {
  const std::vector<TrailVertex> strip = trail.BuildStrip();
  if (strip.size() < 4) return;
  GeometryLook g;
  g.blend = SDL_BLENDMODE_BLEND;
  g.firstVertex = frame_.vertices.size();
  g.firstIndex = frame_.indices.size();
  for (const TrailVertex& v : strip) {
    const Vector2 at = view.WorldToScreen(v.position);
    frame_.vertices.push_back({{at.x, at.y}, ToSdl(v.color), {0, 0}});
  }
  for (int i = 0; i + 3 < static_cast<int>(strip.size()); i += 2) {
    for (int k : {0, 1, 2, 1, 3, 2}) frame_.indices.push_back(i + k);
  }
  g.vertexCount = frame_.vertices.size() - g.firstVertex;
  g.indexCount = frame_.indices.size() - g.firstIndex;
  g.bounds = VertexBounds(frame_.vertices.data() + g.firstVertex, g.vertexCount);
  frame_.steps.push_back({Step::Kind::Geometry, frame_.geometry.size()});
  frame_.geometry.push_back(std::move(g));
}

void SceneRenderer::DrawQuads(const GeometryLook& g, SDL_Texture* texture) {
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0) return;
  const auto fw = static_cast<float>(texW), fh = static_cast<float>(texH);
  const SDL_Vertex* v = frame_.vertices.data() + g.firstVertex;
  for (std::size_t q = 0; q + 4 <= g.vertexCount; q += 4) {
    // Read as SDL reads a quad of uniform colour: the top-left and bottom-right corners give the
    // texels, truncated, and the place, which the copy truncates too.
    const SDL_Vertex& a = v[q];
    const SDL_Vertex& b = v[q + 2];
    const float u0 = a.tex_coord.x * fw, v0 = a.tex_coord.y * fh;
    const float u1 = b.tex_coord.x * fw, v1 = b.tex_coord.y * fh;
    SDL_Rect src{static_cast<int>(u0), static_cast<int>(v0), 0, 0};
    src.w = static_cast<int>(u1 - static_cast<float>(src.x));
    src.h = static_cast<int>(v1 - static_cast<float>(src.y));
    const SDL_FRect dst{a.position.x, a.position.y, b.position.x - a.position.x,
                        b.position.y - a.position.y};
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) continue;
    SDL_Texture* drawn = texture;
    const SDL_Rect* from = &src;
    if (src.w != w || src.h != h) {
      const SDL_Surface* pixels = nullptr;
      drawn = textures_.GetStretched(g.texture, {src.x, src.y, src.w, src.h}, w, h,
                                     TextureCache::kKeepScaledFrames, &pixels);
      from = nullptr;
      if (!drawn) continue;
      if (pixels && BlendOwn(*pixels, dst, a.color, static_cast<SDL_BlendMode>(g.blend))) continue;
    }
    Tint(drawn, a.color, static_cast<SDL_BlendMode>(g.blend));
    SDL_RenderCopyF(renderer_, drawn, from, &dst);
  }
}

bool SceneRenderer::BlendOwn(const SDL_Surface& pixels, const SDL_FRect& dst, SDL_Color tint,
                             SDL_BlendMode blend) {
  if (SDL_GetRenderTarget(renderer_)) return false;
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (sx != 1.0f || sy != 1.0f) return false;
  // What SDL has queued lands first, and the window's surface is the one it draws into now.
  if (SDL_RenderFlush(renderer_) != 0) return false;
  SDL_Surface* out = output_;
  if (!out) {
    // A hidden window's renderer draws nothing at all.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 unseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
    if (!window || (SDL_GetWindowFlags(window) & unseen) != 0) return false;
    out = SDL_GetWindowSurface(window);
  }
  if (!out) return false;
  // Placed and clipped as the software renderer places and clips a copy: the place truncated,
  // then moved into the viewport, the clip inside it.
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  SDL_Rect clip = view;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer_, &c);
    c.x += view.x;
    c.y += view.y;
    if (!SDL_IntersectRect(&view, &c, &clip)) return true;
  }
  const SDL_Rect at{static_cast<int>(dst.x) + view.x, static_cast<int>(dst.y) + view.y, pixels.w,
                    pixels.h};
  return BlendTinted(pixels, *out, at, clip, tint, blend);
}

void SceneRenderer::DrawGeometry(const GeometryLook& g) {
  SDL_Texture* texture = nullptr;
  if (g.texture) {
    texture = textures_.Get(g.texture);
    if (!texture) return;
    // SDL's software renderer draws each particle's quad as a scaled, tinted copy, scaling it
    // into a temporary surface every time; from a stretch of the same size kept from frame to
    // frame it is the same blend of the same pixels.
    if (textures_.software() && particleCopiesEnabled_) {
      DrawQuads(g, texture);
      return;
    }
    Tint(texture, kWhite, static_cast<SDL_BlendMode>(g.blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(g.blend));
  }
  SDL_RenderGeometry(renderer_, texture, frame_.vertices.data() + g.firstVertex,
                     static_cast<int>(g.vertexCount), frame_.indices.data() + g.firstIndex,
                     static_cast<int>(g.indexCount));
}

void SceneRenderer::RecordImage(const UIElement& e) {
  const UIImage& image = *e.image;
  Color color = image.color;
  if (e.button && e.button->isPressed()) color = Multiply(color, e.button->pressedTint);
  if (color.a <= 0) return;
  // Takes the look by value, so the loop over slices can keep changing its own and add it again.
  const auto add = [this](ImageLook look) {
    frame_.steps.push_back({Step::Kind::Image, frame_.images.size()});
    frame_.images.push_back(std::move(look));
  };
  ImageLook look;
  look.tint = ToSdl(color);
  if (!image.sprite) {
    // A plain panel: cut against a fine virtual region so fills stay smooth.
    constexpr int kFine = 4096;
    const ImageCut cut = CutImage(e.screenRect, {0, 0, kFine, kFine}, image.type, image.fillMethod,
                                  image.fillOrigin, image.fillAmount);
    // `texture` stays null, which sends DrawImage down its path for flat colour.
    look.dst = Snap(cut.screen);
    if (look.dst.w > 0 && look.dst.h > 0) add(look);
    return;
  }
  look.texture = image.sprite.texture;
  look.textureId = look.texture->id();
  look.version = look.texture->version();
  const RectInt region = image.sprite.pixels();
  if (image.type == ImageType::Sliced) {
    // The border on screen scales while the cut in the texture does not: 12 texture pixels at
    // slice scale 1 and pixel scale 1.5 become 18 on screen.
    const float border = static_cast<float>(image.sliceBorder) * image.sliceScale * e.pixelScale;
    for (const ImageCut& part : SliceImage(e.screenRect, region, image.sliceBorder, border)) {
      look.dst = Snap(part.screen);
      look.region = part.region;
      // A slice that rounds to nothing is skipped alone; the others are still drawn.
      if (look.dst.w <= 0 || look.dst.h <= 0 || part.region.width <= 0 || part.region.height <= 0) {
        continue;
      }
      add(look);
    }
    return;
  }
  // Sliced images have returned above, so `preserveAspect` does not affect them.
  const Rect area = image.preserveAspect ? FitAspect(e.screenRect, region) : e.screenRect;
  const ImageCut cut =
      CutImage(area, region, image.type, image.fillMethod, image.fillOrigin, image.fillAmount);
  look.dst = Snap(cut.screen);
  look.region = cut.region;
  if (look.dst.w <= 0 || look.dst.h <= 0 || cut.region.width <= 0 || cut.region.height <= 0) {
    return;
  }
  add(std::move(look));
}

void SceneRenderer::DrawImage(const ImageLook& image) {
  if (image.texture) {
    Copy(image.texture, image.region, image.dst, image.tint, 0);
    return;
  }
  const SDL_Color& c = image.tint;
  // SDL's software fill blends a pixel slower than it copies a prepared
  // translucent texture, so a steady panel becomes one.
  if (SDL_Texture* solid = textures_.GetPrepared(white_, {0, 0, 1, 1}, image.dst.w, image.dst.h,
                                                 {c.r, c.g, c.b, c.a})) {
    Tint(solid, kWhite, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, solid, nullptr, &image.dst);
    return;
  }
  // A fill rounds a shade differently from the copy it becomes: drawn again once it exists.
  if (textures_.software()) owedNow_.push_back(image.dst);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &image.dst);
}

void SceneRenderer::RecordText(const UIElement& e) {
  const UIText& text = *e.text;
  if (!texts_ || text.text.empty() || text.color.a <= 0) return;
  TextLook look;
  // A font size of 24 at pixel scale 1.5 is drawn at 36 pixels.
  look.pixelSize = static_cast<int>(std::lround(text.fontSize * e.pixelScale));
  look.color = ToSdl(text.color);
  look.bold = text.bold;
  look.alignment = text.alignment;
  if (text.outline) {
    // At least one pixel, or a thin outline would vanish on a small screen: width 1 at scale 0.4
    // rounds to 0.
    look.outlinePx = std::max(1, static_cast<int>(std::lround(text.outlineWidth * e.pixelScale)));
    look.outlineColor = ToSdl(text.outlineColor);
  }
  if (look.pixelSize <= 0) return;
  frame_.steps.push_back({Step::Kind::Text, frame_.texts.size()});
  frame_.texts.push_back({text.text, look, e.screenRect});
}

TextTexture SceneRenderer::PlaceText(TextDraw& text) {
  const TextTexture drawn = texts_->Get(text.text, text.look);
  const Rect& r = text.rect;
  const auto drawnWidth = static_cast<float>(drawn.width);
  const auto drawnHeight = static_cast<float>(drawn.height);
  float x = r.x;
  if (text.look.alignment == TextAlignment::Center) x = r.x + (r.width - drawnWidth) * 0.5f;
  if (text.look.alignment == TextAlignment::Right) x = r.xMax() - drawnWidth;
  const float y = r.y + (r.height - drawnHeight) * 0.5f;
  // Text is drawn at its own pixel size, never scaled, so glyphs stay crisp.
  text.bounds = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), drawn.width,
                 drawn.height};
  return drawn;
}

void SceneRenderer::DrawText(const TextDraw& text) {
  const TextTexture drawn = texts_->Get(text.text, text.look);
  if (!drawn.texture) return;
  SDL_SetTextureAlphaMod(drawn.texture, text.look.color.a);
  SDL_RenderCopy(renderer_, drawn.texture, nullptr, &text.bounds);
}

}  // namespace platform
