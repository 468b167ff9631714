#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace platform {

class SpawnPool;

// Implemented by components of pooled objects that reset themselves on reuse;
// called on every such component of the instance's tree, inactive ones too.
class Poolable {
 public:
  virtual ~Poolable() = default;
  virtual void OnSpawned(SpawnPool& pool) { (void)pool; }
  virtual void OnDespawned(SpawnPool& pool) { (void)pool; }
};

// Options of the sub-pool of one template.
struct PrefabPoolOptions {
  engine::Asset<engine::Template> prefab;
  int preloadAmount = 0;
  bool limitInstances = false;
  int limitAmount = 100;
  bool limitFIFO = false;  // at the limit, reuse the oldest spawned instance
};

// A named pool of objects made from templates ("battlePool"). A component of
// a scene object; despawned instances wait inactive under it. One sub-pool
// per template, made when the template is first asked for (or from
// perPrefabPoolOptions when the pool wakes).
class SpawnPool : public engine::Component {
 public:
  std::string poolName;
  std::vector<PrefabPoolOptions> perPrefabPoolOptions;

  void Awake() override;
  void OnDestroy() override;

  // False when the template already has a sub-pool.
  bool CreatePrefabPool(const PrefabPoolOptions& options);
  bool HasPrefabPool(const engine::Asset<engine::Template>& prefab) const;
  // Names of the templates with a sub-pool, in the order they were added.
  std::vector<std::string> prefabNames() const;
  engine::Asset<engine::Template> GetPrefab(const std::string& templateName) const;
  const PrefabPoolOptions* GetOptions(const engine::Asset<engine::Template>& prefab) const;

  // An instance at a world position and rotation, under parent (or the pool).
  // Null when the template is unloaded or the sub-pool is at its limit.
  engine::Transform* Spawn(const engine::Asset<engine::Template>& prefab, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  // An instance under parent at local zero.
  engine::Transform* Spawn(const engine::Asset<engine::Template>& prefab, engine::Transform* parent = nullptr);

  // Back to the pool now, or after delay seconds of scaled time. A delayed
  // despawn is dropped when the instance was despawned (and maybe spawned
  // again) before it came due.
  void Despawn(engine::Transform* instance, float delaySeconds = 0);
  void DespawnAll();
  bool IsSpawned(const engine::Transform* instance) const;
  int CountSpawned(const engine::Asset<engine::Template>& prefab) const;
  int CountDespawned(const engine::Asset<engine::Template>& prefab) const;

 private:
  struct Instance {
    engine::Ref<engine::GameObject> object;
    std::uint64_t generation = 0;  // rises at every spawn
  };
  struct PrefabPool {
    PrefabPoolOptions options;
    std::deque<engine::Ref<engine::GameObject>> spawned;    // oldest first
    std::deque<engine::Ref<engine::GameObject>> despawned;  // first back, first out
  };
  PrefabPool* Find(const engine::Asset<engine::Template>& prefab);
  PrefabPool* OwnerOf(const engine::GameObject* go, std::size_t* spawnedIndex = nullptr);
  engine::GameObject* Make(PrefabPool& pool);
  void Prune(PrefabPool& pool);
  void DespawnNow(PrefabPool& pool, std::size_t spawnedIndex);
  void Activate(engine::GameObject* go);

  std::vector<std::unique_ptr<PrefabPool>> pools_;
  std::map<const engine::GameObject*, std::uint64_t> generations_;
};

// The pools by name.
class PoolManager {
 public:
  static SpawnPool* Get(const std::string& poolName);
  static bool Contains(const std::string& poolName);
  // A new scene object carrying a pool of that name, with its sub-pools
  // made (and preloaded) before it wakes.
  static SpawnPool* Create(const std::string& poolName, std::vector<PrefabPoolOptions> options = {});
  static std::vector<std::string> Names();

 private:
  friend class SpawnPool;
  static void Add(SpawnPool* pool);
  static void Remove(SpawnPool* pool);
};

}  // namespace platform
