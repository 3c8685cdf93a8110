/*
 * Maps layer names to slots 0 to 31, where the slot index is both the layer number and its bit in
 * a mask. Names are never removed, so numbers stay stable.
 */
#include "platform/scene/layers.h"

namespace platform {

int Layers::NameToLayer(std::string_view name) const {
  for (int i = 0; i < 32; ++i) {
    // Skipping free slots keeps an empty name from matching one.
    if (!names_[i].empty() && names_[i] == name) return i;
  }
  return -1;
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < 32; ++i) {
    if (names_[i].empty()) {
      names_[i] = std::string(name);
      return i;
    }
  }
  return -1;
}

std::string Layers::LayerToName(int layer) const {
  if (layer < 0 || layer >= 32) return {};
  return names_[layer];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    // Layers 0 and 3 give 1 | 8 = 9; the unsigned 1 keeps the shift valid for layer 31.
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace platform
