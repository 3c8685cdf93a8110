#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace platform {

/// How a texture is sampled when drawn at another size.
enum class FilterMode : std::uint8_t { Bilinear, Point };

/// A picture that renderers draw from. A backend uploads it once, keyed by its
/// id, and again only after Replace bumps its version.
class Texture {
 public:
  /// Takes the pixels; the name is for logs and lookups only.
  explicit Texture(Image image, std::string name = {});
  /// Takes a painter instead, for a picture that costs to make and may never be shown: it paints
  /// once, the first time the pixels or the size are read, on whichever thread reads them first
  /// (another reading meanwhile waits for it).
  Texture(std::function<Image()> painter, std::string name);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Unique among every texture made in this process, never reused.
  std::uint64_t id() const { return id_; }
  /// Starts at 1 and grows by one with every Replace.
  std::uint64_t version() const { return version_; }
  /// The name it was made with.
  const std::string& name() const { return name_; }
  /// The current pixels.
  const Image& image() const;
  /// Size in texels.
  int width() const { return image().width; }
  int height() const { return image().height; }
  /// False while a painter given at construction has not run yet (nor is running).
  bool painted() const;
  FilterMode filter = FilterMode::Bilinear;

  /// Swaps in new pixels; backends upload them before the next draw.
  void Replace(Image image);

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::string name_;
  // Painting on first read changes nothing anyone could have seen before.
  mutable std::once_flag paintOnce_;
  mutable std::atomic<bool> painted_{true};
  mutable std::function<Image()> painter_;
  mutable Image image_;
};

/// The owner of the game's textures by name. Sprites share ownership, so a
/// texture outlives the registry while something still draws it.
class TextureRegistry {
 public:
  /// Adds (or replaces the pixels of) the texture called `name` and returns it.
  std::shared_ptr<Texture> Add(std::string name, Image image);
  /// Adds the texture called `name`, painted the first time it is read (a texture of that name
  /// already there is painted now, with its new pixels), and returns it.
  std::shared_ptr<Texture> Add(std::string name, std::function<Image()> painter);
  /// The texture called `name`, or null.
  std::shared_ptr<Texture> Find(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace platform
