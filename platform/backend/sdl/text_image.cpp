/*
 * Draws one text into an image held in plain memory, using no window or renderer: it opens the
 * fonts, has them draw a surface, and copies that surface into the image's byte order. The font
 * set lives only for the call, so each call asks for the fonts to be opened again.
 */
#include "platform/backend/sdl/text_image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backend/sdl/font_set.h"

namespace platform {

namespace {
Uint8 Channel(float v) {
  // Clamped first so that a value outside 0 to 1 cannot wrap in the byte; 0.5 becomes 127.5 and
  // rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
}  // namespace

std::optional<Image> DrawTextImage(const FontFiles& fonts, const std::string& text,
                                   const TextImageStyle& style, std::string* error) {
  std::unique_ptr<FontSet> set = FontSet::Open(fonts, error);
  if (!set) return std::nullopt;
  TextLook look;
  look.pixelSize = style.pixelSize;
  look.color = ToSdl(style.fill);
  look.bold = style.bold;
  look.outlinePx = style.outlinePx;
  look.outlineColor = ToSdl(style.outline);
  SDL_Surface* drawn = set->Draw(text, look);
  if (!drawn) {
    if (error) *error = "cannot draw the text \"" + text + "\": " + SDL_GetError();
    return std::nullopt;
  }
  if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_FreeSurface(drawn);
    if (error) *error = "the text \"" + text + "\" was drawn in a pixel format other than ARGB";
    return std::nullopt;
  }
  // The fonts draw ARGB words; the image's bytes are R, G, B, A.
  Image image = MakeImage(drawn->w, drawn->h);
  for (int y = 0; y < drawn->h; ++y) {
    // Rows are found by pitch, since a surface may pad them beyond four bytes a pixel.
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(drawn->pixels) + static_cast<std::ptrdiff_t>(y) * drawn->pitch);
    Uint8* out = &image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn->w) * 4];
    for (int x = 0; x < drawn->w; ++x, out += 4) {
      // The word 0x80FF4000 comes out as the bytes FF, 40, 00, 80.
      const Uint32 p = row[x];
      out[0] = static_cast<Uint8>(p >> 16);
      out[1] = static_cast<Uint8>(p >> 8);
      out[2] = static_cast<Uint8>(p);
      out[3] = static_cast<Uint8>(p >> 24);
    }
  }
  SDL_FreeSurface(drawn);
  return image;
}

}  // namespace platform
