#pragma once

#include <vector>

namespace platform {

/// A colour with straight (not premultiplied) alpha, each channel in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Channel-wise mix: t = 0 gives `from`, 1 gives `to`; t is not clamped.
  static constexpr Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// A colour key or an alpha key at a time in 0..1.
struct GradientColorKey {
  Color color;
  float time = 0;
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

/// Colour and alpha over 0..1, each blended linearly between its keys and held
/// flat before the first and after the last.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  /// A gradient of one colour throughout.
  static Gradient Solid(Color c);
  /// From one colour to another over the whole range.
  static Gradient Between(Color from, Color to);

  /// The colour at time t (clamped to 0..1); white when there are no keys.
  Color Evaluate(float t) const;
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_;  // sorted by time
  std::vector<GradientAlphaKey> alphas_;  // sorted by time
};

}  // namespace platform
