/*
 * Draws a text into a plain picture in memory, with no window or renderer. A font set opened for
 * this one call gives an SDL surface, which is converted to RGBA and copied into the image; a
 * failed step returns none.
 */
#include "platform/backend/sdl/text_image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/font_set.h"

namespace platform {

namespace {
// Clamped first, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) {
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
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, as Image holds them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) {
    if (error) *error = std::string("cannot convert the text picture: ") + SDL_GetError();
    return std::nullopt;
  }
  Image image = MakeImage(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row, because a surface's pitch may be more than width * 4 while the image's rows have
  // no padding.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace platform
