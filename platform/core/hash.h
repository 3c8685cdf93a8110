#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

/// A fast 64-bit hash of `size` bytes, for telling a stored file's contents or a recipe apart:
/// not for anything an attacker chooses. It reads eight bytes at a time in four independent
/// lanes, so a few megabytes hash in well under a millisecond.
std::uint64_t Hash64(const void* data, std::size_t size, std::uint64_t seed = 0);

inline std::uint64_t Hash64(std::string_view text, std::uint64_t seed = 0) {
  return Hash64(text.data(), text.size(), seed);
}

}  // namespace platform
