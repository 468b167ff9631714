/*
 * Stores a box as centre and half size and works out its corners on demand. Growing the box goes
 * through SetMinMax, which turns two corners back into the stored form. The queries compare
 * corners axis by axis, and edges count as inside.
 */
#pragma once
#include <cmath>
#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Expects lo <= hi on each axis; swapped corners give negative extents, and Contains then fails
  // for every point.
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  // A box from -1 to 1 that takes in 3 spans -1 to 3: centre 1, extents 2.
  void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
  }
  // The amount is added to the full size, half on each side: Expand(2) takes extents from 1 to 2.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  // Clamps p to the box, so a point inside comes back unchanged and its SqrDistance is 0.
  Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  // Slab test; distance is 0 when the origin is inside.
  bool IntersectRay(const Ray& ray, float& distance) const {
    // Starting at 0 rules out boxes behind the origin.
    float tmin = 0, tmax = INFINITY;
    Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
      float o = ray.origin[i], d = ray.direction[i];
      // A ray parallel to this slab never crosses its planes, so it misses unless it starts
      // between them. Dividing by d could give infinity or NaN.
      if (std::fabs(d) < 1e-12f) {
        if (o < lo[i] || o > hi[i]) return false;
        continue;
      }
      // For a slab from -1 to 1, an origin of -5 and a direction of 1 give t1 = 4 and t2 = 6, so
      // the ray enters at 4.
      float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
      if (t1 > t2) std::swap(t1, t2);
      tmin = t1 > tmin ? t1 : tmin;
      tmax = t2 < tmax ? t2 : tmax;
      if (tmin > tmax) return false;
    }
    // Counted in lengths of ray.direction, and left untouched on a miss.
    distance = tmin;
    return true;
  }
};

}  // namespace engine
