#pragma once

#include <algorithm>
#include <cmath>

namespace content::art {

// The small vector and colour maths the painters share. Everything is painted
// in pixel units with y pointing down, like the image itself. Inline, because
// the fills call these per sample.

struct Vec2 {
  float x = 0, y = 0;
};

/// A painted picture's size in pixels, known before it is painted: the atlas is laid out from the
/// sizes alone.
struct PixelSize {
  int width = 0, height = 0;

  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// With y pointing down a positive angle turns clockwise on screen: {1, 0} by a quarter turn gives
// {0, 1}.
inline Vec2 Rotate(Vec2 a, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Sq(float v) { return v * v; }
// The edges may run downwards for a falling ramp: edges 0.5 and -4 give 0 at 0.5 and 1 at -4. They
// must differ, since their distance is the divisor.
inline float Smoothstep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Straight colour, channels in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, a};
}
inline Color Mix(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// White borrows c.a so that Mix leaves the alpha as it was.
inline Color Tint(Color c, float toward_white) { return Mix(c, Color{1, 1, 1, c.a}, toward_white); }
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

// Hue counts in turns and wraps, so -0.25 equals 0.75.
inline Color Hsv(float hue_turns, float saturation, float value) {
  const float h = (hue_turns - std::floor(hue_turns)) * 6.0f;
  const auto channel = [&](float n) {
    const float k = std::fmod(n + h, 6.0f);
    return value - value * saturation * Clamp01(std::min(k, 4.0f - k));
  };
  return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

}  // namespace content::art
