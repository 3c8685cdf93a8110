#include "platform/core/random.h"

#include <cmath>
#include <numbers>

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Drawn by hand rather than with std::uniform_int_distribution so a seed
  // gives the same game with every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive - minInclusive);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = 0;
  do {
    draw = engine_();
  } while (draw >= limit);
  return minInclusive + static_cast<int>(draw % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

Vector3 Random::OnUnitSphere() {
  // Uniform z and azimuth give a uniform point on the sphere (Archimedes).
  const float z = Range(-1.0f, 1.0f);
  const float phi = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace platform
