#include "platform/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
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

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whole-pixel edges, rounded edge by edge, so sprites laid side by side on a
// grid share their borders: no seams, no double-blended overlaps.
SDL_Rect Snap(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.xMax())),
            y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect ToSdl(RectInt r) { return {r.x, r.y, r.width, r.height}; }

void Tint(SDL_Texture* t, Color c, SDL_BlendMode blend) {
  const SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
  SDL_SetTextureBlendMode(t, blend);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet* fonts)
    : renderer_(renderer),
      textures_(renderer),
      texts_(fonts ? std::make_unique<TextCache>(renderer, *fonts) : nullptr) {
  Image white = MakeImage(1, 1);
  SetPixel(white, 0, 0, {255, 255, 255, 255});
  white_ = std::make_shared<Texture>(std::move(white), "white");
}

SceneRenderer::~SceneRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

bool SceneRenderer::SpriteLook::operator==(const SpriteLook& o) const {
  return renderer == o.renderer && texture == o.texture && version == o.version &&
         region == o.region && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
         dst.h == o.dst.h && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
         tint.a == o.tint.a && flip == o.flip && filter == o.filter && drawn == o.drawn;
}

bool SceneRenderer::LayerBase::operator==(const LayerBase& o) const {
  return width == o.width && height == o.height && background.r == o.background.r &&
         background.g == o.background.g && background.b == o.background.b &&
         background.a == o.background.a;
}

void SceneRenderer::Clear(SDL_Color bg) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
}

void SceneRenderer::Draw(Scene& scene) {
  const Screen* screen = scene.engine().screen;
  int width = screen ? screen->width : 0, height = screen ? screen->height : 0;
  if (!screen) SDL_GetRendererOutputSize(renderer_, &width, &height);

  Camera* camera = Camera::main(scene);
  const SDL_Color bg = camera ? ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
  const LayerBase base{width, height, bg};

  std::vector<Renderer*> order;
  OrthoView view;
  if (camera) {
    view = camera->view();
    view.screenWidth = width;
    view.screenHeight = height;
    if (const RenderRegistry* registry = scene.FindSystem<RenderRegistry>()) {
      order = registry->DrawOrder();
    }
  }
  // Particles and trails move on their own, so only the sprites under the
  // first of them can be held still.
  looks_.clear();
  for (const Renderer* r : order) {
    if (r->kind() != RendererKind::Sprite) break;
    looks_.push_back(LookOf(static_cast<const SpriteRenderer&>(*r), view));
  }
  const std::size_t start = DrawBottom(order, looks_.size(), base);
  for (std::size_t i = start; i < order.size(); ++i) {
    const Renderer* r = order[i];
    switch (r->kind()) {
      case RendererKind::Sprite: {
        const auto& sprite = static_cast<const SpriteRenderer&>(*r);
        DrawSprite(sprite, i < looks_.size() ? looks_[i] : LookOf(sprite, view));
        break;
      }
      case RendererKind::Particles:
        DrawParticles(static_cast<const ParticleSystem&>(*r), view);
        break;
      case RendererKind::Trail:
        DrawTrail(static_cast<const TrailRenderer&>(*r), view);
        break;
    }
  }
  lastLooks_.swap(looks_);
  lastBase_ = base;

  if (const CanvasRegistry* canvases = scene.FindSystem<CanvasRegistry>()) {
    for (const Canvas* canvas : canvases->DrawOrder()) {
      for (const UIElement& e : CollectElements(*canvas)) {
        if (e.image) DrawImage(e);
        if (e.text) DrawText(e);
      }
    }
  }

  textures_.EndFrame();
  if (texts_) texts_->EndFrame();
}

bool SceneRenderer::EnsureLayer(const LayerBase& base) {
  // A GPU renderer draws the board faster than it would copy a layer; the
  // layer also has to cover exactly what the clear covers.
  if (!layerEnabled_ || !textures_.software() || !SDL_RenderTargetSupported(renderer_)) {
    return false;
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != base.width || h != base.height) {
    return false;
  }
  if (layer_) {
    if (SDL_QueryTexture(layer_, nullptr, nullptr, &w, &h) == 0 && w == base.width &&
        h == base.height) {
      return true;
    }
    SDL_DestroyTexture(layer_);
    layered_ = 0;
  }
  // The screen's own format, so blending into the layer rounds as blending
  // into the screen does.
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             base.width, base.height);
  layered_ = 0;
  return layer_ != nullptr;
}

std::size_t SceneRenderer::DrawBottom(const std::vector<Renderer*>& order, std::size_t count,
                                      const LayerBase& base) {
  // The sprites drawn just as last frame, from the bottom up to the first one that changed.
  std::size_t still = 0;
  if (base == lastBase_) {
    while (still < count && still < lastLooks_.size() && looks_[still] == lastLooks_[still]) {
      ++still;
    }
  }
  if (still == 0 || !EnsureLayer(base)) {
    layered_ = 0;
    Clear(base.background);
    return 0;
  }
  if (layered_ != still || !(layerBase_ == base)) {
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
      layered_ = 0;
      Clear(base.background);
      return 0;
    }
    Clear(base.background);
    const std::uint64_t deferred = textures_.deferred();
    for (std::size_t i = 0; i < still; ++i) {
      DrawSprite(static_cast<const SpriteRenderer&>(*order[i]), looks_[i]);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    layerBase_ = base;
    // A sprite SDL drew itself while its prepared copy was pending would look
    // a shade different once the copy exists, so such a layer serves this
    // frame only.
    layered_ = textures_.deferred() == deferred ? still : 0;
    ++layerBuilds_;
  } else {
    for (std::size_t i = 0; i < still; ++i) {
      KeepPrepared(static_cast<const SpriteRenderer&>(*order[i]), looks_[i]);
    }
  }
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(layer_, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer_, 255);
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  return still;
}

SceneRenderer::SpriteLook SceneRenderer::LookOf(const SpriteRenderer& sprite,
                                                const OrthoView& view) {
  SpriteLook look;
  look.renderer = &sprite;
  if (!sprite.sprite || sprite.color.a <= 0) return look;
  look.dst = Snap(view.WorldToScreenRect(sprite.worldRect()));
  const SDL_Rect& dst = look.dst;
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
  const bool fx = sprite.flipX != (scale.x < 0), fy = sprite.flipY != (scale.y < 0);
  look.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  look.drawn = true;
  return look;
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, const SpriteLook& look) {
  if (!look.drawn) return;
  Copy(sprite.sprite.texture, look.region, look.dst, sprite.color, look.flip);
}

void SceneRenderer::KeepPrepared(const SpriteRenderer& sprite, const SpriteLook& look) {
  if (!look.drawn) return;
  const SDL_Color& c = look.tint;
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  if (look.dst.w != look.region.width || look.dst.h != look.region.height || !plain) {
    textures_.GetPrepared(sprite.sprite.texture, look.region, look.dst.w, look.dst.h,
                          {c.r, c.g, c.b, c.a});
  }
}

void SceneRenderer::Copy(const std::shared_ptr<const Texture>& source, RectInt region,
                         const SDL_Rect& dst, Color tint, int flip) {
  SDL_Rect src = ToSdl(region);
  const SDL_Color c = ToSdl(tint);
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  SDL_Texture* texture = nullptr;
  if (dst.w != src.w || dst.h != src.h || !plain) {
    texture = textures_.GetPrepared(source, region, dst.w, dst.h, {c.r, c.g, c.b, c.a});
    if (texture) {
      src = {0, 0, dst.w, dst.h};
      tint = Color::White();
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

void SceneRenderer::DrawParticles(const ParticleSystem& system, const OrthoView& view) {
  if (system.particles().empty() || !system.material || !system.material->mainTexture) return;
  const ParticleMaterial& material = *system.material;
  SDL_Texture* texture = textures_.Get(material.mainTexture);
  if (!texture) return;
  Tint(texture, Color::White(),
       material.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

  const Texture& tex = *material.mainTexture;
  RectInt region = material.textureRegion;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, tex.width(), tex.height()};
  const auto texWidth = static_cast<float>(tex.width());
  const auto texHeight = static_cast<float>(tex.height());
  const float u0 = static_cast<float>(region.x) / texWidth,
              v0 = static_cast<float>(region.y) / texHeight;
  const float u1 = static_cast<float>(region.x + region.width) / texWidth;
  const float v1 = static_cast<float>(region.y + region.height) / texHeight;

  const float ppu = view.pixelsPerUnit();
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : system.particles()) {
    const float half = system.SizeOf(p) * ppu * 0.5f;
    if (half <= 0) continue;
    const SDL_Color c = ToSdl(system.ColorOf(p));
    if (c.a == 0) continue;
    const Vector2 at = view.WorldToScreen(p.position.xy());
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{at.x - half, at.y - half}, c, {u0, v0}});
    vertices_.push_back({{at.x + half, at.y - half}, c, {u1, v0}});
    vertices_.push_back({{at.x + half, at.y + half}, c, {u1, v1}});
    vertices_.push_back({{at.x - half, at.y + half}, c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::DrawTrail(const TrailRenderer& trail, const OrthoView& view) {
  const std::vector<TrailVertex> strip = trail.BuildStrip();
  if (strip.size() < 4) return;
  vertices_.clear();
  indices_.clear();
  for (const TrailVertex& v : strip) {
    const Vector2 at = view.WorldToScreen(v.position);
    vertices_.push_back({{at.x, at.y}, ToSdl(v.color), {0, 0}});
  }
  for (int i = 0; i + 3 < static_cast<int>(strip.size()); i += 2) {
    for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(i + k);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::DrawImage(const UIElement& e) {
  const UIImage& image = *e.image;
  Color color = image.color;
  if (e.button && e.button->isPressed()) color = Multiply(color, e.button->pressedTint);
  if (color.a <= 0) return;

  if (!image.sprite) {
    // A plain panel: cut against a fine virtual region so fills stay smooth.
    constexpr int kFine = 4096;
    const ImageCut cut = CutImage(e.screenRect, {0, 0, kFine, kFine}, image.type, image.fillMethod,
                                  image.fillOrigin, image.fillAmount);
    const SDL_Rect dst = Snap(cut.screen);
    if (dst.w <= 0 || dst.h <= 0) return;
    const SDL_Color c = ToSdl(color);
    // SDL's software fill blends a pixel slower than it copies a prepared
    // translucent texture, so a steady panel becomes one.
    if (SDL_Texture* solid =
            textures_.GetPrepared(white_, {0, 0, 1, 1}, dst.w, dst.h, {c.r, c.g, c.b, c.a})) {
      Tint(solid, Color::White(), SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, solid, nullptr, &dst);
      return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }

  const RectInt region = image.sprite.pixels();
  if (image.type == ImageType::Sliced) {
    const float border = static_cast<float>(image.sliceBorder) * image.sliceScale * e.pixelScale;
    for (const ImageCut& part : SliceImage(e.screenRect, region, image.sliceBorder, border)) {
      const SDL_Rect dst = Snap(part.screen);
      if (dst.w <= 0 || dst.h <= 0 || part.region.width <= 0 || part.region.height <= 0) continue;
      Copy(image.sprite.texture, part.region, dst, color, 0);
    }
    return;
  }
  const Rect area = image.preserveAspect ? FitAspect(e.screenRect, region) : e.screenRect;
  const ImageCut cut =
      CutImage(area, region, image.type, image.fillMethod, image.fillOrigin, image.fillAmount);
  const SDL_Rect dst = Snap(cut.screen);
  if (dst.w <= 0 || dst.h <= 0 || cut.region.width <= 0 || cut.region.height <= 0) return;
  Copy(image.sprite.texture, cut.region, dst, color, 0);
}

void SceneRenderer::DrawText(const UIElement& e) {
  const UIText& text = *e.text;
  if (!texts_ || text.text.empty() || text.color.a <= 0) return;
  TextLook look;
  look.pixelSize = static_cast<int>(std::lround(text.fontSize * e.pixelScale));
  look.color = ToSdl(text.color);
  look.bold = text.bold;
  look.alignment = text.alignment;
  if (text.outline) {
    look.outlinePx = std::max(1, static_cast<int>(std::lround(text.outlineWidth * e.pixelScale)));
    look.outlineColor = ToSdl(text.outlineColor);
  }
  if (look.pixelSize <= 0) return;
  const TextTexture drawn = texts_->Get(text.text, look);
  if (!drawn.texture) return;

  const Rect& r = e.screenRect;
  const auto drawnWidth = static_cast<float>(drawn.width);
  const auto drawnHeight = static_cast<float>(drawn.height);
  float x = r.x;
  if (text.alignment == TextAlignment::Center) x = r.x + (r.width - drawnWidth) * 0.5f;
  if (text.alignment == TextAlignment::Right) x = r.xMax() - drawnWidth;
  const float y = r.y + (r.height - drawnHeight) * 0.5f;
  // Text is drawn at its own pixel size, never scaled, so glyphs stay crisp.
  const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                     drawn.width, drawn.height};
  SDL_SetTextureAlphaMod(drawn.texture, look.color.a);
  SDL_RenderCopy(renderer_, drawn.texture, nullptr, &dst);
}

}  // namespace platform
