#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/vec.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace platform {

/// A region of a texture drawn as one picture.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  /// Texture pixels, top-left origin; an empty region means the whole texture.
  RectInt region;
  /// Texture pixels per world unit at scale 1.
  float pixelsPerUnit = 100;
  /// The point placed at the transform's position, 0..1 of the region with
  /// (0, 0) at its bottom-left, as world space has y up.
  Vector2 pivot{0.5f, 0.5f};

  /// The region actually drawn: `region`, or the whole texture when it is empty.
  RectInt pixels() const;
  /// Size in world units at scale 1: region size / pixelsPerUnit.
  Vector2 size() const;
  /// True when it has a texture to draw.
  explicit operator bool() const { return texture != nullptr; }
};

/// A sprite of `region` of `texture` (the whole texture when empty).
Sprite MakeSprite(std::shared_ptr<const Texture> texture, RectInt region = {},
                  float pixelsPerUnit = 100);

/// Named sprites cut from one texture, as an atlas holds them.
class SpriteSheet {
 public:
  SpriteSheet() = default;
  /// The named regions of `texture`.
  SpriteSheet(std::shared_ptr<const Texture> texture, std::map<std::string, RectInt> regions);
  /// The texture the sprites are cut from.
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  /// True when the sheet has a region of that name.
  bool Has(std::string_view name) const;
  /// The named sprite; an empty sprite (no texture) for an unknown name.
  Sprite Get(std::string_view name, float pixelsPerUnit = 100) const;

 private:
  std::shared_ptr<const Texture> texture_;
  std::map<std::string, RectInt, std::less<>> regions_;
};

}  // namespace platform
