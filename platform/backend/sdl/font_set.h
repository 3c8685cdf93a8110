#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/backend/sdl/font_locator.h"
#include "platform/ui/ui_text.h"

namespace platform {

/// How a text is to look, in screen pixels.
struct TextLook {
  int pixelSize = 32;
  SDL_Color color{255, 255, 255, 255};
  bool bold = false;
  int outlinePx = 0;
  SDL_Color outlineColor{0, 0, 0, 255};
  TextAlignment alignment = TextAlignment::Center;
};

/// The open fonts, one per size and style, made on first use. Keeps SDL_ttf
/// initialised while it lives.
class FontSet {
 public:
  /// Opens (and checks) the fonts; null with a message naming the file or the
  /// fontconfig pattern that failed.
  static std::unique_ptr<FontSet> Open(const FontFiles& requested, std::string* error);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// The files in use, fontconfig's answers filled in.
  const FontFiles& files() const { return files_; }
  /// `text` drawn in `look` as a new ARGB surface (the caller frees it); null for empty text or a
  /// failure.
  SDL_Surface* Draw(const std::string& text, const TextLook& look);

 private:
  explicit FontSet(FontFiles files) : files_(std::move(files)) {}
  TTF_Font* Font(bool bold, int pixelSize, int outlinePx);

  FontFiles files_;
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
  bool ttfStarted_ = false;
};

}  // namespace platform
