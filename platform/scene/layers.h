#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Named physics layers, up to 32. "Default" is layer 0; content defines the
/// rest by name at start-up.
class Layers {
 public:
  /// The layer with this name, defining it when new; -1 when all 32 are taken.
  static int Define(std::string_view name);
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" for an undefined one.
  static std::string LayerToName(int layer);
  /// A mask with the bits of the named layers (unknown names add nothing).
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t kAll = 0xffffffffu;
};

}  // namespace platform
