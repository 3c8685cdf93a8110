#pragma once

#include <filesystem>
#include <string>

#include "platform/render/image.h"

namespace platform {

/// Writes image as an 8-bit straight-alpha RGBA PNG; on failure returns false and, if error is
/// non-null, says why.
bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error);

/// Reads any PNG into out as straight RGBA8; on failure returns false, leaves out untouched and, if
/// error is non-null, says why.
bool ReadPng(const std::filesystem::path& path, Image* out, std::string* error);

}  // namespace platform
