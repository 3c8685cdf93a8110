#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/compat_bit.h"

namespace platform {

// One stored setting. The type it was last written with decides which getter sees it, so a
// float read of an int key is 0 rather than a silently converted number.
using SettingValue = std::variant<int, float>;

// Hashes std::string and std::string_view alike, so a lookup never has to build a string.
struct SettingKeyHash {
  using is_transparent = void;
  /// Hash of the key's characters; the same for a string and a view of it.
  size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

// The in-memory table every Settings implementation reads from.
using SettingMap = std::unordered_map<std::string, SettingValue, SettingKeyHash, std::equal_to<>>;

/// The value of `key` as T (int or float); 0 when missing or stored as the other type.
template <typename T>
T ReadSetting(const SettingMap& map, std::string_view key) {
  auto found = map.find(key);
  if (found == map.end()) return T{0};
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : T{0};
}

// Floats compare by bits, so writing NaN again is no change, while 0 after -0 is one.
/// Stores `value` under `key`; false when it already held these exact bits of this type.
template <typename T>
bool WriteSetting(SettingMap& map, const std::string& key, T value) {
  auto [slot, inserted] = map.try_emplace(key, value);
  if (inserted) return true;
  if (const T* old = std::get_if<T>(&slot->second)) {
    if constexpr (std::is_same_v<T, float>) {
      if (std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(value)) return false;
    } else {
      if (*old == value) return false;
    }
  }
  slot->second = value;
  return true;
}

/// Every key of the map.
inline std::vector<std::string> KeysOf(const SettingMap& map) {
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

}  // namespace platform
