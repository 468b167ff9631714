#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class Transform;

// Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// the project names the others (SetLayerName).
struct LayerMask {
  int value = 0;
  LayerMask() = default;
  LayerMask(int v) : value(v) {}  // NOLINT
  operator int() const { return value; }  // NOLINT

  static int NameToLayer(const std::string& name);  // -1 when unnamed
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string> names);
  static void SetLayerName(int layer, const std::string& name);
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const;
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

// Queries against the colliders of active objects, and the trigger pairs updated at
// every physics step.
struct Physics {
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = 3.4e38f;
  static bool queriesHitTriggers;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, q);
  }
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers) {
    RaycastHit h;
    return Raycast(ray, h, maxDistance, layerMask);
  }
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere, in the order they were created.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // One trigger update (the engine runs this after each physics step's FixedUpdate).
  static void UpdateTriggers();
  // Number of overlapping trigger pairs now (for tests and benchmarks).
  static int triggerPairCount();

  // Shape tests used by the queries (exposed for tests).
  static bool Overlap(const WorldShape& a, const WorldShape& b);
  static bool RaycastShape(const WorldShape& s, const Ray& ray, float& distance, Vector3& normal);
};

}  // namespace engine
