#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/image.h"

namespace platform {

/// A picture kept in a file under a key: what decides its pixels, hashed by the caller. The
/// file holds the key, the size and a checksum of the pixels, so a file that is cut short,
/// damaged, of another size or made from another recipe is never taken for the picture.
///
/// Reads the picture kept at `file` under `key`, which must be `width` x `height`. Nothing (and
/// why, in `why`) when there is no such file or it is not a whole, current copy.
std::optional<Image> ReadCachedImage(const std::filesystem::path& file, std::uint64_t key,
                                     int width, int height, std::string* why = nullptr);

/// Keeps `image` at `file` under `key`, making its folder. The file is written beside its place
/// under a name of this process's own and renamed over it once whole, so processes writing at the
/// same time, or one killed mid-write, never leave a reader half a file. False (and why) when it
/// could not be written; the place is then as it was.
bool WriteCachedImage(const std::filesystem::path& file, std::uint64_t key, const Image& image,
                      std::string* why = nullptr);

}  // namespace platform
