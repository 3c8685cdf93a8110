/*
 * Turns the game's images into SDL textures and keeps them between frames. Whole textures live
 * until their source is gone; the software-only copies are stamped with frame_ when asked for, and
 * EndFrame, called once after a frame's drawing, frees those left unused too long and moves the
 * counter on. Their keys hold the texture's version, so replaced pixels miss the old copies, which
 * then age out. A null answer leaves the drawing to the caller, and an entry without a texture is
 * simply tried again.
 */
#include "platform/backend/sdl/texture_cache.h"

#include <algorithm>
#include <memory>

#include "platform/render/image_scale.h"

namespace platform {

namespace {

// The straight-alpha multiply SDL's colour and alpha modulation performs.
void Multiply(Image& image, Rgba8 tint) {
  // Adding 127 rounds to the nearest: 100 times 50 is 5127 / 255 = 20, where truncation would give
  // 19.
  const auto mul = [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
  };
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    image.rgba[i] = mul(image.rgba[i], tint.r);
    image.rgba[i + 1] = mul(image.rgba[i + 1], tint.g);
    image.rgba[i + 2] = mul(image.rgba[i + 2], tint.b);
    image.rgba[i + 3] = mul(image.rgba[i + 3], tint.a);
  }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  // If the renderer cannot be queried it counts as not software, which turns GetPrepared and
  // GetStretched off.
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  for (auto& [key, s] : scaled_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
  }
  for (auto& [key, s] : stretched_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.pixels) SDL_FreeSurface(s.pixels);
  }
  for (auto& [key, r] : regions_) {
    if (r.surface) SDL_FreeSurface(r.surface);
  }
}

SDL_Texture* TextureCache::Upload(const Image& image, FilterMode filter) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  // ARGB8888 is what SDL's software blitters have fast paths for: Image's RGBA bytes are
  // swizzled once here for them. GPU renderers take the RGBA bytes as they are (the sprite
  // atlas's 4 MB, unconverted, is a phone's start a little sooner).
  const Uint32 format = software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) return nullptr;
  if (software_) {
    // Written whole by the conversion, so not cleared first (libc++ 14 has no
    // make_unique_for_overwrite).
    const std::unique_ptr<Uint32[]> argb(
        new Uint32[static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)]);
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.get(), image.width * 4);
    SDL_UpdateTexture(t, nullptr, argb.get(), image.width * 4);
  } else {
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t,
                          filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return nullptr;
  Entry& e = entries_[texture->id()];
  // A failed upload leaves the texture null, so the next call tries again even though the version
  // already matches.
  if (!e.texture || e.version != texture->version()) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = Upload(texture->image(), texture->filter);
    e.version = texture->version();
    // Held weakly, so the cache does not keep the game's texture alive and EndFrame can tell when
    // it is gone.
    e.source = texture;
    if (e.texture) ++uploads_;
  }
  return e.texture;
}

SDL_Texture* TextureCache::GetPrepared(const std::shared_ptr<const Texture>& texture,
                                       RectInt region, int width, int height, Rgba8 tint) {
  if (!software_ || !texture || width <= 0 || height <= 0) return nullptr;
  const bool scaled = width != region.width || height != region.height;
  // Point-filtered textures are prepared only at their own size.
  if (scaled && texture->filter == FilterMode::Point) return nullptr;
  // Red sits in the lowest byte and alpha in the highest: (255, 128, 0, 255) packs to 0xFF0080FF,
  // and opaque white to 0xFFFFFFFF, the value that skips the multiply below.
  const std::uint32_t tintKey = static_cast<std::uint32_t>(tint.r) | tint.g << 8 | tint.b << 16 |
                                static_cast<std::uint32_t>(tint.a) << 24;
  const SizeKey sizeKey{texture->id(), texture->version(), region.x, region.y,
                        region.width,  region.height,      width,    height};
  auto [it, fresh] = scaled_.try_emplace({sizeKey, tintKey});
  Scaled& s = it->second;
  s.lastUsed = frame_;
  auto [sizeIt, freshSize] = sizes_.try_emplace(sizeKey);
  Size& size = sizeIt->second;
  if (freshSize) size.firstSeen = frame_;
  size.lastUsed = frame_;
  if (s.texture) return s.texture;
  const bool kept = !size.pixels.rgba.empty();
  // A size first asked for in frame 10 is refused throughout that frame and made from frame 11 on,
  // or at any later request while its record in sizes_ lasts. Kept pixels bypass the per-frame
  // limit because they need no scaling, only a copy and a multiply.
  if (size.firstSeen == frame_ || (!kept && scaledThisFrame_ >= kScaledPerFrame)) {
    ++deferred_;
    return nullptr;
  }
  Image prepared;
  if (kept) {
    prepared = size.pixels;
  } else {
    ++scaledThisFrame_;
    prepared =
        scaled ? ScaleRegion(texture->image(), region, width, height) : MakeImage(width, height);
    if (!scaled) CopySubImage(texture->image(), region, prepared, 0, 0);
    // A second tint of one size is a pulse or a fade under way: more will follow.
    if (size.tints > 0) size.pixels = prepared;
  }
  // The first copy of a size keeps the long default life and saves no pixels. The second scales
  // again, saves the untinted result and gets the short life; from the third on the saved pixels
  // are reused.
  if (size.tints++ > 0) s.keep = kKeepTintFrames;
  // Tinting comes after the pixels are saved, or later tints would be multiplied on top of this
  // one.
  if (tintKey != 0xffffffffu) Multiply(prepared, tint);
  s.texture = Upload(prepared, texture->filter);
  return s.texture;
}

// Works in two cached steps: the region is converted to ARGB once, then stretched from that
// surface for each size asked for. The surface handed out through `pixels` stays owned by the
// cache and is freed with its texture.
SDL_Texture* TextureCache::GetStretched(const std::shared_ptr<const Texture>& texture,
                                        RectInt region, int width, int height, std::uint64_t keep,
                                        const SDL_Surface** pixels) {
  if (pixels) *pixels = nullptr;
  if (!software_ || !texture || width <= 0 || height <= 0 || region.width <= 0 ||
      region.height <= 0) {
    return nullptr;
  }
  const SizeKey key{texture->id(), texture->version(), region.x, region.y,
                    region.width,  region.height,      width,    height};
  auto [it, fresh] = stretched_.try_emplace(key);
  Stretched& s = it->second;
  s.lastUsed = frame_;
  // A new entry takes `keep` as given, since the field's default would outlast a shorter request;
  // after that the longest request wins.
  s.keep = fresh ? keep : std::max(s.keep, keep);
  if (s.texture) {
    if (pixels) *pixels = s.pixels;
    return s.texture;
  }
  const Image& image = texture->image();
  // The conversion below reads the image's memory directly, so a region reaching past its edges is
  // refused.
  if (region.x < 0 || region.y < 0 || region.x + region.width > image.width ||
      region.y + region.height > image.height) {
    return nullptr;
  }
  RegionSurface& r = regions_[{texture->id(), texture->version(), region.x, region.y, region.width,
                               region.height}];
  r.lastUsed = frame_;
  if (!r.surface) {
    // The region as its uploaded texture holds it: packed ARGB.
    r.surface = SDL_CreateRGBSurfaceWithFormat(0, region.width, region.height, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (!r.surface) return nullptr;
    // Byte offset of the region's first pixel: x 8, y 2 in an image 64 wide gives (2 * 64 + 8) * 4
    // = 544. The source pitch stays the whole image's, which steps over the rest of each row.
    const std::size_t at = (static_cast<std::size_t>(region.y) * image.width + region.x) * 4;
    SDL_ConvertPixels(region.width, region.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data() + at,
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, r.surface->pixels,
                      r.surface->pitch);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_SoftStretchLinear(r.surface, nullptr, out, nullptr) == 0) {
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  width, height);
    if (s.texture) SDL_UpdateTexture(s.texture, nullptr, out->pixels, out->pitch);
  }
  // Reached when either the stretch or the texture creation failed; the surface has no owner yet,
  // so it is freed here.
  if (!s.texture) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  // Kept beside the texture, whose own pixels SDL does not show, for blending them ourselves.
  s.pixels = out;
  if (pixels) *pixels = s.pixels;
  return s.texture;
}

void TextureCache::EndFrame() {
  std::erase_if(entries_, [](auto& kv) {
    if (!kv.second.source.expired()) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  std::erase_if(scaled_, [this](auto& kv) {
    // With a keep of 2, a copy last used in frame 10 survives the end of frame 11 and is freed at
    // the end of frame 12.
    if (frame_ - kv.second.lastUsed < kv.second.keep) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  std::erase_if(stretched_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed < kv.second.keep) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    if (kv.second.pixels) SDL_FreeSurface(kv.second.pixels);
    return true;
  });
  // A stretched copy that is already made does not touch its region, so the region can be freed
  // while its copies are still in use; a new size then converts it again.
  std::erase_if(regions_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed < kKeepScaledFrames) return false;
    if (kv.second.surface) SDL_FreeSurface(kv.second.surface);
    return true;
  });
  // Forgetting a size also drops its kept pixels and tint count, so it must prove itself steady
  // again.
  std::erase_if(
      sizes_, [this](const auto& kv) { return frame_ - kv.second.lastUsed >= kKeepScaledFrames; });
  // Advanced last, so the ages above are measured in the frame being closed.
  ++frame_;
  scaledThisFrame_ = 0;
}

std::size_t TextureCache::preparedCount() const {
  std::size_t n = 0;
  // Requests that were deferred leave entries with no texture, which are not counted.
  for (const auto& [key, s] : scaled_) n += s.texture != nullptr;
  return n;
}

}  // namespace platform
