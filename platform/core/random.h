#pragma once

#include <cstdint>
#include <random>

#include "platform/core/vec.h"

namespace platform {

/// The game's one source of chance; seeded for reproducible play and tests.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// A uniformly distributed point on the surface of the unit sphere.
  Vector3 OnUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
