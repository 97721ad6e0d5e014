#pragma once
// Small value types shared by every engine module and the game: plain aggregates with defaults.
#include <cmath>
#include <cstdint>

namespace Engine {

/// A 2D vector in world units (or layout units for UI).
struct Vector2 {
  /// Horizontal component.
  float x = 0.0f;
  /// Vertical component (up is positive in the world).
  float y = 0.0f;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2, Vector2) = default;
};

/// A 3D vector; the renderer ignores z except as a tie-break nobody relies on.
struct Vector3 {
  /// Horizontal component.
  float x = 0.0f;
  /// Vertical component.
  float y = 0.0f;
  /// Depth component.
  float z = 0.0f;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3, Vector3) = default;
  /// Euclidean length.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// An integer pair: grid sizes and cell coordinates.
struct Vector2Int {
  /// Column (or width).
  int x = 0;
  /// Row (or height).
  int y = 0;
  friend bool operator==(Vector2Int, Vector2Int) = default;
};

/// Linear RGBA colour, each channel 0..1.
struct Color {
  /// Red, 0..1.
  float r = 1.0f;
  /// Green, 0..1.
  float g = 1.0f;
  /// Blue, 0..1.
  float b = 1.0f;
  /// Alpha (opacity), 0..1.
  float a = 1.0f;
  friend bool operator==(Color, Color) = default;
  /// Opaque white.
  static constexpr Color White() { return {1, 1, 1, 1}; }
  /// Opaque black.
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  /// Fully transparent black.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// 0xRRGGBBAA.
  static constexpr Color FromRgba(std::uint32_t v) {
    return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
            (v & 0xff) / 255.0f};
  }
};

/// `a` at t = 0 to `b` at t = 1, unclamped.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Component-wise Lerp of two vectors.
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
/// Component-wise Lerp of two vectors.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
/// Channel-wise Lerp of two colours, alpha included.
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace Engine
