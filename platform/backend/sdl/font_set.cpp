#include "platform/backend/sdl/font_set.h"

#include <algorithm>
#include <cstddef>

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

// `fill` laid over `rim` with its top left at (x, y), both 32-bit ARGB with their own alpha, as
// SDL's blend of one such surface onto another does it (its portable path, to the byte). Done
// here, the browser's SDL goes without its blitters.
void BlendOver(const SDL_Surface& fill, SDL_Surface& rim, int x, int y) {
  const int x0 = std::max(0, -x);
  const int y0 = std::max(0, -y);
  const int x1 = std::min(fill.w, rim.w - x);
  const int y1 = std::min(fill.h, rim.h - y);
  for (int row = y0; row < y1; ++row) {
    const auto* src = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(fill.pixels) + static_cast<std::ptrdiff_t>(row) * fill.pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rim.pixels) +
                                          static_cast<std::ptrdiff_t>(row + y) * rim.pitch) +
                x;
    for (int col = x0; col < x1; ++col) {
      const Uint32 s = src[col];
      const Uint32 alpha = s >> 24;
      if (alpha == 0) continue;
      if (alpha == 0xFF) {
        dst[col] = s;
        continue;
      }
      // Red and blue side by side in one multiply, green in another; SDL's >> 8 for / 255.
      const Uint32 d = dst[col];
      const Uint32 redBlue = d & 0xff00ff;
      const Uint32 blendedRedBlue =
          (redBlue + (((s & 0xff00ff) - redBlue) * alpha >> 8)) & 0xff00ff;
      const Uint32 green = d & 0xff00;
      const Uint32 blendedGreen = (green + (((s & 0xff00) - green) * alpha >> 8)) & 0xff00;
      const Uint32 blendedAlpha = alpha + ((d >> 24) * (alpha ^ 0xFF) >> 8);
      dst[col] = blendedRedBlue | blendedGreen | blendedAlpha << 24;
    }
  }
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
  TTF_SetFontWrappedAlign(fill, WrappedAlign(look.alignment));
  SDL_Color opaque = look.color;
  opaque.a = 255;
  SDL_Surface* inner = TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), opaque, 0);
  if (!inner || look.outlinePx <= 0) return inner;

  // The rim is the same text drawn with an outlined font, which comes out
  // outlinePx larger on every side; the fill goes on top, centred in it.
  TTF_Font* rimFont = Font(look.bold, size, look.outlinePx);
  if (!rimFont) return inner;
  TTF_SetFontWrappedAlign(rimFont, WrappedAlign(look.alignment));
  SDL_Color rimColor = look.outlineColor;
  rimColor.a = 255;
  SDL_Surface* rim = TTF_RenderUTF8_Blended_Wrapped(rimFont, text.c_str(), rimColor, 0);
  if (!rim) return inner;
  if (rim->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      inner->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_FreeSurface(rim);
    return inner;
  }
  BlendOver(*inner, *rim, look.outlinePx, look.outlinePx);
  SDL_FreeSurface(inner);
  return rim;
}

}  // namespace platform
