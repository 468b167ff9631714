/*
 * Defines the 3D and 2D vectors the other math types build on, with component arithmetic, lengths,
 * angles and stepping toward a target. The two types convert into each other implicitly, which
 * drops z one way and sets it to 0 the other, so 2D values can use 3D helpers. Degenerate input
 * yields a defined result in the normalizing, projecting and angle helpers, usually a zero vector
 * or angle, and callers have to expect that. Angles are in degrees.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  // z defaults to 0, so two arguments give a vector in the xy plane.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  // Forward is +z here, whereas the projections in Matrix4x4 look down -z.
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

  // Equality within 1e-5 of distance, as game engines compare vectors.
  bool operator==(const Vector3& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
  // Because equality has a tolerance it is not transitive, which makes it unsuitable for hashing
  // or strict ordering.
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root; compare it with a squared limit.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-5 give zero, not a unit vector, since their direction is mostly noise. Code
    // that needs a direction must test for that, as LookRotation does.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments negates the result: right cross up is forward.
  // Parallel vectors give zero.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component; not a dot or cross product.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself avoids overshoot and rounding residue. The zero test protects the
    // division when maxDelta is negative and the points coincide; otherwise a negative maxDelta
    // moves away.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  // Changes this vector in place, unlike normalized() and the static overload, which return a
  // copy.
  void Normalize() { *this = normalized(); }
  void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.magnitude();
    // (3, 4, 0) has length 5, so a limit of 2.5 scales it by 0.5 to (1.5, 2, 0). The check on m
    // keeps a zero vector out of the division.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float d = Dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 times (2, 0, 0), or (3, 0, 0).
    return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
  }
  // A near-zero normal projects to zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
  // The normal must be unit length or the bounce is scaled wrongly. (1, -1, 0) against up gives
  // (1, 1, 0).
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - normal * (2 * Dot(dir, normal)); }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero-length vector has no direction; 0 is returned instead of dividing by zero.
    if (d < 1e-15f) return 0;
    float c = Dot(a, b) / d;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29577951308232f;
  }
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The axis decides the sign and its length does not matter. From right to forward about up is
    // -90, as the cross product points down. A zero dot product counts as positive.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
  }
  // Indices are not checked: anything other than 0 or 1 reads z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

// Lets the scalar stand on the left as well.
inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Two-component counterpart with the same tolerances and cutoffs as Vector3.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Implicit and lossy: z is discarded, and converting back gives z = 0.
  constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine's
  constexpr operator Vector3() const { return {x, y, 0}; }  // NOLINT

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  // Same limit of 1e-5 in distance as Vector3, written out on squared values.
  bool operator==(const Vector2& o) const { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y) < 1e-10f; }
  bool operator!=(const Vector2& o) const { return !(*this == o); }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Same short-vector rule as in 3D: zero instead of a unit vector.
    return m > 1e-5f ? *this / m : zero();
  }
  void Set(float x_, float y_) { x = x_; y = y_; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Stops at the target without overshoot; the zero test matters when maxDelta is negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // Both arguments convert to Vector3 with z = 0, so the result is unsigned and in degrees.
  static float Angle(const Vector2& a, const Vector2& b) { return Vector3::Angle(a, b); }
  float operator[](int i) const { return i == 0 ? x : y; }
  float& operator[](int i) { return i == 0 ? x : y; }
};

inline constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
