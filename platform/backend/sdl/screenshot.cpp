/*
 * Copies pixels out of SDL, from a renderer's current target or from a surface, into images whose
 * rows are packed at four bytes a pixel. Failure comes back as an empty image, which the PNG path
 * turns into false.
 */
#include "platform/backend/sdl/screenshot.h"

#include <cstring>

#include "platform/render/png_writer.h"

namespace platform {

Image ReadRendererPixels(SDL_Renderer* renderer, std::string* error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    if (error) *error = std::string("No renderer output to read: ") + SDL_GetError();
    return {};
  }
  Image image = MakeImage(w, h);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) !=
      0) {
    if (error) *error = std::string("Reading the frame failed: ") + SDL_GetError();
    return {};
  }
  return image;
}

Image SurfaceToImage(SDL_Surface* surface) {
  if (!surface) return {};
  // A surface already in RGBA32 is used as it is and stays the caller's; only a converted copy is
  // freed below.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Image image = MakeImage(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied singly because a surface's pitch may exceed width * 4: at width 10 and pitch
    // 64, row 2 is read from byte 128 and written at byte 80.
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                pixels + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return image;
}

bool SaveRendererScreenshot(SDL_Renderer* renderer, const std::filesystem::path& path,
                            std::string* error) {
  const Image image = ReadRendererPixels(renderer, error);
  // Zero width means the read failed and has already filled in `error`.
  if (image.width == 0) return false;
  return WritePng(image, path, error);
}

}  // namespace platform
