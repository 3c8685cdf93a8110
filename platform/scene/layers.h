#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// A scene's named physics layers, up to 32. "Default" is layer 0; content
/// defines the rest by name as it builds the scene, so a name keeps the number
/// it was first given for the scene's life. Reached through Scene::layers().
class Layers {
 public:
  /// The layer with this name, defining it when new; -1 when all 32 are taken.
  int Define(std::string_view name);
  /// The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  /// The name of a layer, or "" for an undefined one.
  std::string LayerToName(int layer) const;
  /// A mask with the bits of the named layers (unknown names add nothing). A
  /// string look-up: take it once, not per frame.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  static constexpr std::uint32_t kAll = 0xffffffffu;

 private:
  std::array<std::string, 32> names_ = {"Default"};
};

}  // namespace platform
