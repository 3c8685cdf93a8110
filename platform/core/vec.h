#pragma once

#include <cmath>

namespace platform {

/// Two vectors are the same point when closer than this, squared.
inline constexpr float kEqualSqrDistance = 1e-10f;

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Equal when the squared distance is below 1e-10, so motions can test arrival.
  constexpr bool operator==(Vector2 o) const {
    return (*this - o).SqrMagnitude() < kEqualSqrDistance;
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr Vector2 xy() const { return {x, y}; }
  /// Equal when the squared distance is below 1e-10, so motions can test arrival.
  constexpr bool operator==(Vector3 o) const {
    return (*this - o).SqrMagnitude() < kEqualSqrDistance;
  }

  static constexpr Vector3 One() { return {1, 1, 1}; }
};

/// Componentwise product, for scales.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector3 ToVector3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }

/// Steps `current` toward `target` in a straight line by at most `maxStep`;
/// lands exactly on `target` when it is no farther than that.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);
/// Moves a number toward `target` by at most `maxStep`, exactly onto it when that close.
float MoveTowards(float current, float target, float maxStep);

}  // namespace platform
