/*
 * Holds a picture's pixels, given up front or painted on first read, and shares textures by name.
 * image() and Replace go through the same once flag, so a stored painter runs at most once and
 * never after a Replace. Adding under a known name goes through Replace, so holders of that
 * texture see the new pixels under the same id.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace platform {

namespace {
// Process-wide so two registries (or two tests) never hand a backend's upload
// cache the same id for different pixels.
std::atomic<std::uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(Image image, std::string name)
    : id_(nextTextureId.fetch_add(1)), name_(std::move(name)), image_(std::move(image)) {}

// painted_ is declared before painter_, so it tests the argument before the move empties it.
Texture::Texture(std::function<Image()> painter, std::string name)
    : id_(nextTextureId.fetch_add(1)),
      name_(std::move(name)),
      painted_(!painter),
      painter_(std::move(painter)) {}

const Image& Texture::image() const {
  std::call_once(paintOnce_, [this] {
    if (!painter_) return;
    // Moved to a local so what the painter captured is freed once painting ends.
    const std::function<Image()> paint = std::move(painter_);
    painter_ = nullptr;
    image_ = paint();
    painted_ = true;
  });
  return image_;
}

bool Texture::painted() const { return painted_; }

void Texture::Replace(Image image) {
  // A painter not yet run is not run now.
  std::call_once(paintOnce_, [this] { painter_ = nullptr; });
  image_ = std::move(image);
  painted_ = true;
  ++version_;
}

std::shared_ptr<Texture> TextureRegistry::Add(std::string name, Image image) {
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    it->second->Replace(std::move(image));
    return it->second;
  }
  // Copies the name, since the next line moves it into the key.
  auto texture = std::make_shared<Texture>(std::move(image), name);
  textures_.emplace(std::move(name), texture);
  return texture;
}

std::shared_ptr<Texture> TextureRegistry::Add(std::string name, std::function<Image()> painter) {
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    it->second->Replace(painter());
    return it->second;
  }
  auto texture = std::make_shared<Texture>(std::move(painter), name);
  textures_.emplace(std::move(name), texture);
  return texture;
}

std::shared_ptr<Texture> TextureRegistry::Find(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace platform
