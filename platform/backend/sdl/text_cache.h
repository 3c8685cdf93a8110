#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/font_set.h"

namespace platform {

/// A drawn text, ready to copy to the screen at its own size.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

/// Textures of drawn texts for one SDL_Renderer, keyed by string, size,
/// colour and style. A score that counts up makes a new text every frame, so
/// texts unused for a few frames are freed.
class TextCache {
 public:
  static constexpr std::uint64_t kKeepFrames = 30;

  /// Texts for `renderer` drawn with `fonts`, which must outlive the cache.
  TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of `text` in `look` (alpha not included: it is applied when
  /// copying); an empty one for empty text or a failure.
  TextTexture Get(const std::string& text, const TextLook& look);
  /// Closes a frame: frees the texts not used in the last kKeepFrames frames.
  void EndFrame();
  /// Texts held now.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture text;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform
