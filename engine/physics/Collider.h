#pragma once
#include <string>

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
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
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
  virtual WorldShape Shape() const = 0;

  std::uint64_t order() const { return order_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t order_;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape Shape() const override;
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  WorldShape Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 x, 1 y, 2 z
  WorldShape Shape() const override;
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
