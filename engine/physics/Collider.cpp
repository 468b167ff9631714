#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
std::uint64_t g_nextOrder = 1;

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() : order_(g_nextOrder++) {
  receivesFrameCallbacks_ = false;
  PhysicsWorld::Get().Add(this);
}

Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

void Collider::OnEnable() { PhysicsWorld::Get().SetLive(this, true); }
void Collider::OnDisable() { PhysicsWorld::Get().SetLive(this, false); }

namespace {
int g_rigidbodies = 0;
}

Rigidbody::Rigidbody() {
  receivesFrameCallbacks_ = false;
  ++g_rigidbodies;
}
Rigidbody::~Rigidbody() { --g_rigidbodies; }

Rigidbody* Collider::attachedRigidbody() const {
  if (g_rigidbodies == 0 || !gameObject()) return nullptr;  // most scenes have none: skip the walk
  return gameObject()->GetComponentInParent<Rigidbody>();
}

WorldShape SphereCollider::Shape() const {
  Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Sphere;
  s.center = t->TransformPoint(center);
  s.radius = radius * MaxAbs(t->lossyScale());
  s.bounds = Bounds(s.center, Vector3(2, 2, 2) * s.radius);
  return s;
}

WorldShape BoxCollider::Shape() const {
  Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Box;
  s.center = t->TransformPoint(center);
  s.rotation = t->rotation();
  s.halfExtents = Vector3::Scale(Abs(size), Abs(t->lossyScale())) * 0.5f;
  // Bounds of the rotated box.
  Vector3 ax = s.rotation * Vector3(s.halfExtents.x, 0, 0);
  Vector3 ay = s.rotation * Vector3(0, s.halfExtents.y, 0);
  Vector3 az = s.rotation * Vector3(0, 0, s.halfExtents.z);
  Vector3 e = Abs(ax) + Abs(ay) + Abs(az);
  s.bounds = Bounds(s.center, e * 2.0f);
  return s;
}

WorldShape CapsuleCollider::Shape() const {
  Transform* t = transform();
  WorldShape s;
  s.kind = WorldShape::Capsule;
  s.center = t->TransformPoint(center);
  Vector3 sc = Abs(t->lossyScale());
  int d = std::clamp(direction, 0, 2);
  float radial = d == 0 ? std::max(sc.y, sc.z) : (d == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
  s.radius = radius * radial;
  float half = std::max(height * sc[d] * 0.5f, s.radius);
  Vector3 axis;
  axis[d] = 1;
  Vector3 dir = t->rotation() * axis;
  s.a = s.center - dir * (half - s.radius);
  s.b = s.center + dir * (half - s.radius);
  Vector3 r(s.radius, s.radius, s.radius);
  s.bounds.SetMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
  return s;
}

}  // namespace engine
