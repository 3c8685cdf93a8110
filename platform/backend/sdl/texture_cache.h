#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace platform {

/// The SDL copies of the game's textures for one SDL_Renderer: each uploaded
/// once, again after its pixels are replaced, and freed once the game lets
/// go of it.
///
/// A software renderer also gets sprites prepared as they are drawn: scaled
/// to their size on screen and multiplied by their tint. SDL scales a blended
/// copy through temporary surfaces on every draw, and a tinted copy leaves its
/// fast blitters for one about eight times slower; together they cost more
/// than the rest of a frame. Only a size drawn two frames running is
/// prepared, so a sprite whose scale is animating is left to SDL meanwhile
/// instead of costing a copy a frame. A steady size whose tint changes (a
/// pulse, a fade) gets its copy at once: its scaled pixels are kept from its
/// second tint on, so each new tint is one multiply, and such copies go as
/// soon as they are left.
class TextureCache {
 public:
  static constexpr std::uint64_t kKeepScaledFrames = 30;
  /// How long a copy of one more tint of a kept size outlives its last use: a fade makes one a
  /// frame and draws it once.
  static constexpr std::uint64_t kKeepTintFrames = 2;
  static constexpr int kScaledPerFrame = 32;

  /// Uploads for `renderer`; pre-scaled copies only if it is a software renderer.
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The uploaded copy of `texture` (null in, or a failed upload: null out).
  SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
  /// A copy of `region` of `texture` scaled to width x height and multiplied by `tint`, to draw
  /// whole without colour modulation; null when this renderer does that well itself or the size is
  /// not yet steady.
  SDL_Texture* GetPrepared(const std::shared_ptr<const Texture>& texture, RectInt region, int width,
                           int height, Rgba8 tint);
  /// `region` of `texture` stretched to width x height by SDL's own linear scaling, untinted: the
  /// very pixels SDL's software renderer makes, through a temporary surface, on every scaled copy
  /// it blends, tints or draws partly off its surface. Kept until `keep` frames pass unused. Null
  /// on a GPU renderer. `pixels`, when given, gets the same pixels as a surface of packed ARGB.
  SDL_Texture* GetStretched(const std::shared_ptr<const Texture>& texture, RectInt region,
                            int width, int height, std::uint64_t keep = kKeepScaledFrames,
                            const SDL_Surface** pixels = nullptr);
  /// Closes a frame: frees the copies of textures nothing holds any more and prepared copies unused
  /// for kKeepScaledFrames.
  void EndFrame();
  /// Uploads of whole textures done so far, for checking that a texture goes up only once.
  std::uint64_t uploads() const { return uploads_; }
  /// Prepared copies held now.
  std::size_t preparedCount() const;
  /// True for SDL's software renderer, the one prepared copies are made for.
  bool software() const { return software_; }
  /// Times GetPrepared has answered null for a copy it will make on a later frame: what was drawn
  /// then is SDL's own scaling and tint, not yet the pixels of the steady frames after.
  std::uint64_t deferred() const { return deferred_; }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };
  // texture id, version, region x, y, w, h, output w, h
  using SizeKey = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int>;
  // the same and the tint as RGBA bytes
  using ScaledKey = std::pair<SizeKey, std::uint32_t>;
  // A region at one size on screen, whatever its tint.
  struct Size {
    std::uint64_t firstSeen = 0;
    std::uint64_t lastUsed = 0;
    int tints = 0;  // copies made of it so far
    Image pixels;   // scaled and untinted, once a second tint is made
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::uint64_t keep = kKeepScaledFrames;
  };
  // texture id, version, region x, y, w, h
  using RegionKey = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int>;
  struct Stretched {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    std::uint64_t lastUsed = 0;
    std::uint64_t keep = kKeepScaledFrames;
  };
  struct RegionSurface {
    SDL_Surface* surface = nullptr;
    std::uint64_t lastUsed = 0;
  };
  SDL_Texture* Upload(const Image& image, FilterMode filter);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::map<SizeKey, Size> sizes_;
  std::map<ScaledKey, Scaled> scaled_;
  std::map<SizeKey, Stretched> stretched_;
  std::map<RegionKey, RegionSurface> regions_;  // what stretched copies are made from
  std::uint64_t frame_ = 0;
  int scaledThisFrame_ = 0;
  std::uint64_t uploads_ = 0;
  std::uint64_t deferred_ = 0;
};

}  // namespace platform
