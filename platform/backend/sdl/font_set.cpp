/*
 * Opens fonts on demand and turns text into new surfaces. Open resolves the files, starts SDL_ttf
 * and opens each file once as a test, so an unreadable file is reported there and not at the first
 * drawing. Draw takes its fonts from Font, which caches them until the destructor closes them.
 */
#include "platform/backend/sdl/font_set.h"

#include <algorithm>

namespace platform {

namespace {

int WrappedAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

bool CheckOpens(const std::string& file, const char* role, std::string* error) {
  TTF_Font* f = TTF_OpenFont(file.c_str(), 16);
  if (!f) {
    *error = std::string("The ") + role + " font file \"" + file +
             "\" cannot be opened: " + TTF_GetError();
    return false;
  }
  TTF_CloseFont(f);
  return true;
}

}  // namespace

std::unique_ptr<FontSet> FontSet::Open(const FontFiles& requested, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  FontFiles files;
  if (!ResolveFontFiles(requested, &files, error)) return nullptr;
  std::unique_ptr<FontSet> set(new FontSet(files));
  if (TTF_Init() != 0) {
    *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return nullptr;
  }
  // Set only after a successful start: the destructor also runs on the failing returns and must
  // pair TTF_Quit with TTF_Init.
  set->ttfStarted_ = true;
  if (!CheckOpens(files.regular, "regular", error) || !CheckOpens(files.bold, "bold", error))
    return nullptr;
  return set;
}

FontSet::~FontSet() {
  // Fonts have to be closed while SDL_ttf is still running.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// Style and outline are state of the TTF_Font itself, so each combination gets its own object.
TTF_Font* FontSet::Font(bool bold, int pixelSize, int outlinePx) {
  const auto key = std::make_tuple(bold, pixelSize, outlinePx);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = bold ? files_.bold : files_.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font) {
    // One file serving both weights has no bold shapes of its own, so SDL_ttf thickens them.
    if (bold && files_.bold == files_.regular) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontOutline(font, outlinePx);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A null is stored too, so a font that failed to open is not tried again on each draw.
  fonts_.emplace(key, font);
  return font;
}

SDL_Surface* FontSet::Draw(const std::string& text, const TextLook& look) {
  if (text.empty() || look.pixelSize <= 0) return nullptr;
  const int size = std::min(look.pixelSize, 512);
  TTF_Font* fill = Font(look.bold, size, 0);
  if (!fill) return nullptr;
  // Alignment is not part of the cache key, so it is set before each rendering.
  TTF_SetFontWrappedAlign(fill, WrappedAlign(look.alignment));
  SDL_Color opaque = look.color;
  // Fill and rim are drawn opaque; a translucent fill would let the rim show through.
  opaque.a = 255;
  SDL_Surface* inner = TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), opaque, 0);
  if (!inner || look.outlinePx <= 0) return inner;

  // The rim is the same text drawn with an outlined font, which comes out
  // outlinePx larger on every side; the fill goes on top, centred in it.
  TTF_Font* rimFont = Font(look.bold, size, look.outlinePx);
  // Failing from here on costs only the rim; the plain fill is still returned.
  if (!rimFont) return inner;
  TTF_SetFontWrappedAlign(rimFont, WrappedAlign(look.alignment));
  SDL_Color rimColor = look.outlineColor;
  rimColor.a = 255;
  SDL_Surface* rim = TTF_RenderUTF8_Blended_Wrapped(rimFont, text.c_str(), rimColor, 0);
  if (!rim) return inner;
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_Rect at{look.outlinePx, look.outlinePx, inner->w, inner->h};
  SDL_BlitSurface(inner, nullptr, rim, &at);
  SDL_FreeSurface(inner);
  return rim;
}

}  // namespace platform
