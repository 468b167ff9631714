/*
 * Holds four components with basic arithmetic, serving mainly as the homogeneous form that
 * Matrix4x4 multiplies. It converts implicitly from and to Vector3, and the meaning of w (1 for
 * points, 0 for directions) is left to the caller.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
  // w defaults to 0, so a converted vector behaves as a direction and ignores translation; pass 1
  // for a point.
  constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT
  // Drops w without dividing by it; projected points need the divide that MultiplyPoint performs.
  constexpr operator Vector3() const { return {x, y, z}; }                              // NOLINT

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  bool operator==(const Vector4& o) const {
    Vector4 d = *this - o;
    // w counts toward the distance too, so equal xyz alone is not enough.
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
  }
  bool operator!=(const Vector4& o) const { return !(*this == o); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    // Clamped, so the result stays between a and b, w included.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};

}  // namespace engine
