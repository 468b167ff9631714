/*
 * Provides the 4x4 transform used to combine, apply and invert translation, rotation, scale and
 * projection. Vectors are columns on the right, so in a product the rightmost factor acts first.
 * The builders start from the default identity and overwrite the entries they need, and the
 * Multiply methods differ in the w they feed in and in whether they divide by the resulting w.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 matrix: m[col * 4 + row].
struct Matrix4x4 {
  // Identity by default. Because columns are contiguous, a translation sits in elements 12 to 14.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero() {
    Matrix4x4 r;
    for (float& v : r.m) v = 0;
    return r;
  }

  // Takes row first although storage runs by column; indices are not range checked.
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r = zero();
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += (*this)(rr, k) * o(k, c);
        // Written to a separate result, so assigning a product back to one of its operands works.
        r(rr, c) = s;
      }
    return r;
  }
  Vector4 operator*(const Vector4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int rr = 0; rr < 4; ++rr)
      out[rr] = (*this)(rr, 0) * in[0] + (*this)(rr, 1) * in[1] + (*this)(rr, 2) * in[2] + (*this)(rr, 3) * in[3];
    return {out[0], out[1], out[2], out[3]};
  }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    // A zero w has no finite point, so the coordinates are returned undivided.
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
  }
  // Skips the divide, which matches MultiplyPoint when the bottom row is 0, 0, 0, 1; a perspective
  // matrix needs the full version.
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    return {r.x, r.y, r.z};
  }
  Vector3 MultiplyVector(const Vector3& v) const {
    // A w of 0 cancels the translation column, while rotation and scale still apply, so length can
    // change.
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0);
    return {r.x, r.y, r.z};
  }

  static Matrix4x4 Translate(const Vector3& t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
  }
  static Matrix4x4 Scale(const Vector3& s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
  }
  // Expects a unit quaternion; other lengths give a matrix that is not a pure rotation. For 90
  // degrees about y, y and w are about 0.7071, so entry (0, 2) is 1 and +z turns to +x.
  static Matrix4x4 Rotate(const Quaternion& q) {
    Matrix4x4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - w * z);
    r(0, 2) = 2 * (x * z + w * y);
    r(1, 0) = 2 * (x * y + w * z);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - w * x);
    r(2, 0) = 2 * (x * z - w * y);
    r(2, 1) = 2 * (y * z + w * x);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
  }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // Scale acts first and translation last: with scale 2, no rotation and translation (5, 0, 0),
    // the point (1, 0, 0) goes to (7, 0, 0).
    return Translate(t) * Rotate(q) * Scale(s);
  }
  // Right-handed clip space looking down -z, depth mapped to [-1, 1].
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  Matrix4x4 inverse() const;
};

}  // namespace engine
