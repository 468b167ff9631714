/*
 * Represents rotations and converts them to and from axis-angle, Euler angles and direction
 * vectors, with angles in degrees at the interface. The formulas assume unit length, so
 * interpolation and the direction-based builders finish by normalizing, while plain products do
 * not and can drift after long chains. A quaternion and its negation are the same rotation, which
 * is why comparison, angle and interpolation look at the size or sign of the dot product.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion; Euler angles in degrees, applied Z, then X, then Y.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // The right operand is applied first: (a * b) * v equals a * (b * v) for unit quaternions.
  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }

  // Computes t = 2 * cross(q, v), then v + w * t + cross(q, t), which is cheaper than two
  // quaternion products but relies on unit length.
  constexpr Vector3 operator*(const Vector3& v) const {
    // v' = q v q^-1, expanded.
    float tx = 2 * (y * v.z - z * v.y);
    float ty = 2 * (z * v.x - x * v.z);
    float tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
  }

  // The absolute value makes q and -q equal. The tolerance hides differences below roughly 0.16
  // degrees, and both operands must be unit length.
  bool operator==(const Quaternion& q) const { return std::fabs(Dot(*this, q)) > 1.0f - 1e-6f; }
  bool operator!=(const Quaternion& q) const { return !(*this == q); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The conjugate, which equals the inverse for unit quaternions.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static constexpr Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }

  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // Quaternions store half the angle, hence 360 rather than 180. The axis may have any length
    // above the cutoff in normalized().
    float h = degrees * 3.14159265358979f / 360.0f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }

  static Quaternion Euler(float ex, float ey, float ez) {
    // eulerAngles() unpacks exactly this product order, so the two must change together.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

  Vector3 eulerAngles() const;

  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction, so it falls back to no rotation.
    return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle; its absolute value picks the shorter way
    // round. Two rotations 60 degrees apart have a dot of 0.866. Near 1, acos amplifies rounding
    // noise, so the result is 0 there.
    float d = std::fabs(Dot(a, b));
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d > 1 ? 1 : d) * 57.29577951308232f;
  }

  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flips b when it lies on the far side, so the blend takes the short way and does not pass
    // near zero length.
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t}
        .normalized();
  }
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion e = b;
    if (d < 0) {
      d = -d;
      // The negated copy is the same rotation, now less than 90 degrees from a in quaternion
      // space.
      e = {-b.x, -b.y, -b.z, -b.w};
    }
    // sin(th) nears zero for close rotations and would spoil the divisions below; under about 3.6
    // degrees apart a normalized linear blend is practically the same.
    if (d > 0.9995f) return LerpUnclamped(a, e, t);
    float th = std::acos(d);
    float s = std::sin(th);
    // For rotations 90 degrees apart th is 45 degrees, so t = 0.5 gives both weights about 0.541.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}
        .normalized();
  }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
  }
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target.
    if (angle == 0.0f) return to;
    // The cap at 1 prevents overshoot: 30 degrees out of 90 gives t = 1/3. A negative maxDegrees
    // turns away from the target.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
  }

  // Rotation whose forward axis is forward and whose up axis lies in the plane of forward and up.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest-arc rotation taking one direction to the other; the lengths of the inputs do not
  // affect the turn.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

inline Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upHint) {
  Vector3 f = forward.normalized();
  // normalized() returns zero for a tiny vector, and without a direction the result is no
  // rotation.
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(upHint, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // forward parallel to up: any perpendicular right axis will do
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.normalized();
  // Needs no normalizing, because f and r are perpendicular unit vectors.
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is large enough to divide by; s is four times
  // that component. Facing straight back gives trace -1 with m11 largest, so s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

inline Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity();
  // For opposite vectors both the cross product and 1 + d vanish, so a half turn about a
  // perpendicular axis is used. The second cross product covers a lying along x.
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine halves the angle once normalized. From +x to +z this is (0, -1, 0, 1),
  // a turn of -90 degrees about y. A zero input ends up as identity.
  return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

inline Vector3 Quaternion::eulerAngles() const {
  constexpr float kRad2Deg = 57.29577951308232f;
  // fmod keeps the sign, so negative angles need a full turn added: -30 becomes 330.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
  };
  // Sine of the pitch. Since asin covers -90 to 90, a pitch outside that range comes back as a
  // different triple for the same rotation.
  float sinX = 2 * (w * x - y * z);
  float ex, ey, ez;
  // Beyond about 89.2 degrees of pitch the atan2 arguments in the other branch shrink toward zero
  // and yaw and roll cannot be told apart.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ez = 0;
    // Gimbal lock: fold the roll into yaw.
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  }
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
