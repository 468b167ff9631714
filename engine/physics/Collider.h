#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// Components that want trigger callbacks implement this next to Component:
//   class Unit : public engine::Component, public engine::TriggerReceiver { ... };
// Callbacks reach every receiver on the collider's object (and on the object of the
// rigidbody it belongs to), enabled or not, while that object is active.
struct TriggerReceiver {
  virtual ~TriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  // The base marks the receiver as having no stay of its own, so that the world
  // sends it none from then on (every overlapping pair stays each step); an
  // override never calls it.
  virtual void OnTriggerStay(Collider* other) {
    (void)other;
    lacksStay_ = true;
  }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  bool lacksStay() const { return lacksStay_; }

 private:
  bool lacksStay_ = false;
};

// World-space shape of a collider at one moment.
struct WorldShape {
  enum Kind { Sphere, Box, Capsule } kind = Sphere;
  Vector3 center;
  float radius = 0;         // sphere, capsule
  Vector3 halfExtents;      // box
  Quaternion rotation;      // box
  Vector3 a, b;             // capsule segment ends
  Bounds bounds;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;

  Rigidbody* attachedRigidbody() const;
  Bounds bounds() const { return Shape().bounds; }
  // The shape as the collider remembers it: good until its next call.
  virtual const WorldShape& Shape() const = 0;

  std::uint64_t order() const { return order_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The world shape depends only on the collider's own numbers and on the
  // local placement of each transform up to the root; a shape computed from
  // the very same values is handed out again (most colliders stand still
  // between two queries). Params are the collider's own numbers.
  using Params = std::array<float, 8>;
  // True when the remembered shape (rememberedShape) still holds.
  bool Remembered(const Params& params) const;
  const WorldShape& rememberedShape() const { return shape_; }
  void Remember(const Params& params, const WorldShape& shape) const;
  // The world point of a local one, the rotation and the scale, in one walk
  // up the hierarchy with the transform's own arithmetic.
  struct Placement {
    Vector3 point;
    Quaternion rotation;
    Vector3 scale;
  };
  Placement Place(const Vector3& local) const;

 private:
  struct Link {
    const Transform* t;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::uint64_t order_;
  mutable std::vector<Link> chain_;
  mutable Params params_{};
  mutable WorldShape shape_;
  mutable bool remembered_ = false;
  // What the last walk up the parents for a rigidbody found, and the versions
  // it holds for: kept until a parent link changes or a rigidbody comes or goes.
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t bodyHierarchy_ = 0, bodyChanges_ = 0;
  mutable bool bodyKnown_ = false;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  const WorldShape& Shape() const override;
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  const WorldShape& Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 x, 1 y, 2 z
  const WorldShape& Shape() const override;
};

// Marks an object as a physics body; colliders below it report to it.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  bool isKinematic = false;
  bool useGravity = true;
  Vector3 velocity;
  float mass = 1;
};

}  // namespace engine
