/*
 * Turns each collider's local numbers and its chain of transforms into a world-space shape, and
 * finds the rigidbody it belongs to. Both results are cached in mutable fields and checked against
 * their inputs on each call, so no setter has to report a change. A Shape() call first compares
 * the remembered values, and only on a difference places the collider anew and stores the result.
 * PhysicsWorld is told when a collider is enabled, disabled or destroyed.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Numbers only grow and are not reused. The world sorts its live list and its pair keys by them,
// so the order of events does not depend on addresses.
std::uint64_t g_nextOrder = 1;

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() : order_(g_nextOrder++) {
  receivesFrameCallbacks_ = false;
  PhysicsWorld::Get().Add(this);
}

Collider::~Collider() {
  PhysicsWorld::Get().Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().SetLive(this, true); }
// Leaving the live list also ends the collider's pairs, which can run OnTriggerExit callbacks
// before this returns.
void Collider::OnDisable() { PhysicsWorld::Get().SetLive(this, false); }

namespace {
int g_rigidbodies = 0;
std::uint64_t g_rigidbodyChanges = 0;  // grows whenever a rigidbody comes or goes

}  // namespace

Rigidbody::Rigidbody() {
  receivesFrameCallbacks_ = false;
  ++g_rigidbodies;
  ++g_rigidbodyChanges;
}
Rigidbody::~Rigidbody() {
  --g_rigidbodies;
  ++g_rigidbodyChanges;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (g_rigidbodies == 0 || !gameObject()) return nullptr;  // most scenes have none: skip the walk
  // Null is a valid remembered answer, so bodyKnown_ tells "none found" from "never looked". The
  // change counter is compared, not the number of bodies: removing one and adding another leaves
  // the number as it was, but moves the counter by two.
  if (!bodyKnown_ || bodyHierarchy_ != Hierarchy::version() || bodyChanges_ != g_rigidbodyChanges) {
    body_ = gameObject()->GetComponentInParent<Rigidbody>();
    bodyHierarchy_ = Hierarchy::version();
    bodyChanges_ = g_rigidbodyChanges;
    bodyKnown_ = true;
  }
  return body_;
}

bool Collider::Remembered(const Params& params) const {
  if (!remembered_ || std::memcmp(params.data(), params_.data(), sizeof(float) * params.size()) != 0) return false;
  const Transform* t = transform();
  for (const Link& link : chain_) {
    // The pointer is compared first: if the chain has become shorter, t is null here and must not
    // be read.
    if (t != link.t || std::memcmp(&t->localPosition, &link.position, sizeof(Vector3)) != 0 ||
        std::memcmp(&t->localRotation, &link.rotation, sizeof(Quaternion)) != 0 ||
        std::memcmp(&t->localScale, &link.scale, sizeof(Vector3)) != 0)
      return false;
    t = t->parent();
  }
  return !t;  // else moved under a new parent
}

void Collider::Remember(const Params& params, const WorldShape& shape) const {
  chain_.clear();
  for (const Transform* t = transform(); t; t = t->parent())
    chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
  params_ = params;
  shape_ = shape;
  remembered_ = true;
}

Collider::Placement Collider::Place(const Vector3& local) const {
  // The same operations in the same order as TransformPoint (leaf first),
  // rotation() and lossyScale() (root first), so the figures are the same.
  constexpr int kDepth = 32;
  const Transform* chain[kDepth];
  int depth = 0;
  Placement out;
  out.point = local;
  out.scale = Vector3::one();
  const Transform* t = transform();
  for (; t && depth < kDepth; t = t->parent()) {
    chain[depth++] = t;
    // Leaf first: a local x of 1 under scale 2 and position 3 becomes 5, and a parent with scale
    // 10 then makes it 50.
    out.point = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, out.point);
  }
  if (depth == 0) return out;  // not on an object
  // Here t is the 33rd transform. The point goes on from there, and rotation and scale start from
  // its world values, so all 32 stored links are still applied below.
  if (t) {  // deeper than the walk keeps: the transform's own recursion
    out.point = t->TransformPoint(out.point);
    out.rotation = t->rotation();
    out.scale = t->lossyScale();
  } else {
    out.rotation = chain[depth - 1]->localRotation;
    out.scale = chain[depth - 1]->localScale;
    // The root's own values were the start, so the loop must not apply them twice.
    --depth;
  }
  for (int i = depth - 1; i >= 0; --i) {
    out.rotation = out.rotation * chain[i]->localRotation;
    out.scale = Vector3::Scale(out.scale, chain[i]->localScale);
  }
  return out;
}

const WorldShape& SphereCollider::Shape() const {
  // Unused slots of the array are zero, so comparing all eight floats is well defined.
  const Params params{center.x, center.y, center.z, radius};
  if (Remembered(params)) return rememberedShape();
  WorldShape s;
  const Placement at = Place(center);
  s.kind = WorldShape::Sphere;
  s.center = at.point;
  // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 under (1,
  // -3, 2) gives 1.5.
  s.radius = radius * MaxAbs(at.scale);
  s.bounds = Bounds(s.center, Vector3(2, 2, 2) * s.radius);
  Remember(params, s);
  return rememberedShape();
}

const WorldShape& BoxCollider::Shape() const {
  const Params params{center.x, center.y, center.z, size.x, size.y, size.z};
  if (Remembered(params)) return rememberedShape();
  WorldShape s;
  const Placement at = Place(center);
  s.kind = WorldShape::Box;
  s.center = at.point;
  s.rotation = at.rotation;
  // A mirrored scale must not give negative half extents, as the box tests clamp between -h and h.
  s.halfExtents = Vector3::Scale(Abs(size), Abs(at.scale)) * 0.5f;
  // Bounds of the rotated box.
  Vector3 ax = s.rotation * Vector3(s.halfExtents.x, 0, 0);
  Vector3 ay = s.rotation * Vector3(0, s.halfExtents.y, 0);
  Vector3 az = s.rotation * Vector3(0, 0, s.halfExtents.z);
  // Half extents (1, 2, 1) turned 90 degrees about z reach (2, 1, 1) along the world axes.
  Vector3 e = Abs(ax) + Abs(ay) + Abs(az);
  s.bounds = Bounds(s.center, e * 2.0f);
  Remember(params, s);
  return rememberedShape();
}

const WorldShape& CapsuleCollider::Shape() const {
  const Params params{center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
  if (Remembered(params)) return rememberedShape();
  WorldShape s;
  const Placement at = Place(center);
  s.kind = WorldShape::Capsule;
  s.center = at.point;
  Vector3 sc = Abs(at.scale);
  int d = std::clamp(direction, 0, 2);
  float radial = d == 0 ? std::max(sc.y, sc.z) : (d == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
  s.radius = radius * radial;
  // The height includes both round ends. Radius 0.5 and height 2 put the segment ends 0.5 from the
  // center; with height 0.5, half is raised to the radius and the ends meet, leaving a sphere.
  float half = std::max(height * sc[d] * 0.5f, s.radius);
  Vector3 axis;
  axis[d] = 1;
  Vector3 dir = at.rotation * axis;
  s.a = s.center - dir * (half - s.radius);
  s.b = s.center + dir * (half - s.radius);
  Vector3 r(s.radius, s.radius, s.radius);
  s.bounds.SetMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
  Remember(params, s);
  return rememberedShape();
}

}  // namespace engine
