#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/render/image.h"

namespace platform {

/// What `renderer` has drawn so far this frame, as straight RGBA8; an empty image (and a message)
/// on failure.
Image ReadRendererPixels(SDL_Renderer* renderer, std::string* error);
/// The pixels of a surface as straight RGBA8, whatever its format.
Image SurfaceToImage(SDL_Surface* surface);
/// Writes what `renderer` has drawn this frame to a PNG; false with a message on failure.
bool SaveRendererScreenshot(SDL_Renderer* renderer, const std::filesystem::path& path,
                            std::string* error);

}  // namespace platform
