#include "platform/scene/layers.h"

#include <array>

namespace platform {

namespace {
// Layer names are project settings, fixed once content has defined them.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = {"Default"};
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    if (!names[i].empty() && names[i] == name) return i;
  }
  return -1;
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace platform
