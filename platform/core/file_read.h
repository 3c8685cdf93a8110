#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

/// Reads the whole of `file` into `content` when it is a regular file (a link to one is
/// followed) of at most `maxBytes`. Anything else is refused without reading or waiting:
/// a folder, a FIFO (opening one would block until a writer came), a device such as
/// /dev/zero (which never ends), or a file too large. On refusal returns false with `error`
/// set to what is wrong, without the file's name: "not a regular file", "cannot be read
/// (Permission denied)", "larger than 1048576 bytes".
bool ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* content,
                     std::string* error);

/// True when `file` is a regular file this process can open for reading (a link to one is
/// followed); false with `error` set as ReadRegularFile sets it. Reads nothing.
bool IsReadableRegularFile(const std::filesystem::path& file, std::string* error);

}  // namespace platform
