/*
 * Keeps drawn texts as SDL textures, so a text that stays in use is drawn and uploaded once. Get
 * makes the entries and dates each use; EndFrame frees the stale ones and moves the frame count
 * on. The cache owns the textures, so one from Get may be used only until an EndFrame frees it.
 */
#include "platform/backend/sdl/text_cache.h"

namespace platform {

namespace {

// The look goes first, at a fixed length, so its bytes cannot be mistaken for the text's.
std::string Key(const std::string& text, const TextLook& look) {
  std::string key;
  key.reserve(text.size() + 16);
  const auto put = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(look.pixelSize);
  put(look.color.r | look.color.g << 8 | look.color.b << 16);
  put(look.bold | static_cast<int>(look.alignment) << 1);
  put(look.outlinePx);
  // Without an outline its colour counts as 0, so looks that differ only there share one texture.
  put(look.outlinePx > 0
          ? look.outlineColor.r | look.outlineColor.g << 8 | look.outlineColor.b << 16
          : 0);
  key += text;
  return key;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) {
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  }
}

TextTexture TextCache::Get(const std::string& text, const TextLook& look) {
  if (text.empty()) return {};
  const std::string key = Key(text, look);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    if (SDL_Surface* s = fonts_.Draw(text, look)) {
      e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (e.text.texture) {
        SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
        e.text.width = s->w;
        e.text.height = s->h;
      }
      SDL_FreeSurface(s);
    }
    // A failure is remembered too, so a bad text costs one attempt, not one a frame.
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  return it->second.text;
}

void TextCache::EndFrame() {
  // A text last used in frame 10 outlives frame 39's call and goes in frame 40's, as 40 - 10 is no
  // longer below 30.
  std::erase_if(entries_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed < kKeepFrames) return false;
    if (kv.second.text.texture) SDL_DestroyTexture(kv.second.text.texture);
    return true;
  });
  ++frame_;
}

}  // namespace platform
