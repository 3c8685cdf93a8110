/*
 * Saves and loads pictures through libpng's simplified API, which reports failure by return value
 * and leaves its reason in the png_image struct. Both directions use the same RGBA layout as
 * Image, so pixels pass straight between the buffer and the library.
 */
#include "platform/render/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

}  // namespace

bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error) {
  // libpng gets only a raw pointer and reads height rows of width * 4 bytes from it, so the buffer
  // must match exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return Fail(error, "WritePng: image size and pixel buffer disagree");
  }
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), image.width * 4,
                                          nullptr) != 0;
  if (!ok) return Fail(error, "WritePng " + path.string() + ": " + png.message);
  return true;
}

bool ReadPng(const std::filesystem::path& path, Image* out, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    return Fail(error, "ReadPng " + path.string() + ": " + png.message);
  }
  // Set after the header is read, since that step fills in the file's own format; finishing the
  // read then converts to this one.
  png.format = PNG_FORMAT_RGBA;
  // Decoding goes into a local image, so out changes only once everything has succeeded.
  Image image = MakeImage(static_cast<int>(png.width), static_cast<int>(png.height));
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), image.width * 4, nullptr) == 0) {
    std::string message = "ReadPng " + path.string() + ": " + png.message;
    png_image_free(&png);
    return Fail(error, std::move(message));
  }
  *out = std::move(image);
  return true;
}

}  // namespace platform
