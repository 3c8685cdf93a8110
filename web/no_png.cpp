// The page takes no screenshots and reads no pictures (its query has no --screenshot, and its
// atlas is painted, not loaded): the PNG writer's functions without libpng and zlib's deflate,
// about 25 KB less for a phone to download. Linked ahead of the game's libraries, these stand
// in for platform/render/png_writer.cpp, which the link then leaves out.
#include <filesystem>
#include <string>

#include "platform/render/png_writer.h"

namespace platform {

namespace {

bool Refuse(const std::filesystem::path& path, std::string* error) {
  if (error) *error = path.string() + ": the browser build reads and writes no PNG files";
  return false;
}

}  // namespace

bool WritePng(const Image& /*image*/, const std::filesystem::path& path, std::string* error) {
  return Refuse(path, error);
}

bool ReadPng(const std::filesystem::path& path, Image* /*out*/, std::string* error) {
  return Refuse(path, error);
}

}  // namespace platform
