#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file moves with its -wal, -shm and -journal companions to `<name>.corrupt-YYYYMMDD-HHMMSS`
// (local time) in the same folder, with "-2", "-3"... added when that name is taken, so nothing
// is ever replaced or deleted.
/// Moves a damaged save file aside; its new path, or nullopt with `why` set when it stays put.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string* why);

}  // namespace platform
