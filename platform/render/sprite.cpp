/*
 * Works out which texture pixels a sprite covers and how large they are in world units, and cuts
 * named sprites from one shared texture.
 */
#include "platform/render/sprite.h"

namespace platform {

RectInt Sprite::pixels() const {
  if (region.width > 0 && region.height > 0) return region;
  if (!texture) return {};
  // Reading the size here makes a texture with a pending painter paint; a sprite with its own
  // region avoids that.
  return {0, 0, texture->width(), texture->height()};
}

Vector2 Sprite::size() const {
  const RectInt r = pixels();
  // 200 x 100 pixels at 100 per unit give 2 x 1; a scale of zero or less gives a zero size instead
  // of a division.
  if (pixelsPerUnit <= 0) return {};
  return {static_cast<float>(r.width) / pixelsPerUnit,
          static_cast<float>(r.height) / pixelsPerUnit};
}

Sprite MakeSprite(std::shared_ptr<const Texture> texture, RectInt region, float pixelsPerUnit) {
  Sprite s;
  s.texture = std::move(texture);
  s.region = region;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

SpriteSheet::SpriteSheet(std::shared_ptr<const Texture> texture,
                         std::map<std::string, RectInt> regions)
    : texture_(std::move(texture)), regions_(regions.begin(), regions.end()) {}

bool SpriteSheet::Has(std::string_view name) const { return regions_.find(name) != regions_.end(); }

Sprite SpriteSheet::Get(std::string_view name, float pixelsPerUnit) const {
  auto it = regions_.find(name);
  if (it == regions_.end()) return {};
  return MakeSprite(texture_, it->second, pixelsPerUnit);
}

}  // namespace platform
