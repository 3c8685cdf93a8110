#include <sys/stat.h>

#include "platform/backend/sdl/font_locator.h"

// A browser has no fontconfig: the page carries the DejaVu files in its data, at fixed paths.

namespace platform {

namespace {

constexpr const char* kRegularFile = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/fonts/DejaVuSans-Bold.ttf";

}  // namespace

bool LocateFont(const std::string& pattern, std::string* file, std::string* error) {
  const char* path = pattern == kBoldFontPattern      ? kBoldFile
                     : pattern == kRegularFontPattern ? kRegularFile
                                                      : nullptr;
  struct stat st {};
  if (!path || ::stat(path, &st) != 0) {
    if (error) *error = "No font of the family \"" + pattern + "\" is packed with the page";
    return false;
  }
  *file = path;
  return true;
}

}  // namespace platform
