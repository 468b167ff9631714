/*
 * Recycles objects made from templates. Each instance moves between two queues of its sub-pool:
 * Spawn takes the front of the waiting queue or builds a new object, and DespawnNow puts it back
 * at the end. Pools enter a process-wide registry by name when they wake and leave it when
 * destroyed. References in the queues can go dead when an object is destroyed elsewhere, so Spawn
 * prunes them before it relies on the queue sizes. A generation number per object ties a delayed
 * despawn to the spawn it was asked for.
 */
#include "platform/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"

namespace platform {

using engine::Asset;
using engine::GameObject;
using engine::Template;
using engine::Transform;

namespace {

// A function-local static is built on first call, so it is ready whenever another static
// initialiser or a reset asks for it.
std::vector<std::pair<std::string, engine::Ref<SpawnPool>>>& Registry() {
  static std::vector<std::pair<std::string, engine::Ref<SpawnPool>>> pools;
  return pools;
}

const bool kRegistered = engine::ProcessState::Register([] { Registry().clear(); });

template <class F>
void ForEachPoolable(GameObject* go, F&& f) {
  // Poolable is not a Component, so each component is tested by a cross-cast; true takes in
  // inactive children.
  for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(true))
    if (auto* p = dynamic_cast<Poolable*>(c)) f(*p);
}

}  // namespace

// ---- PoolManager ----

SpawnPool* PoolManager::Get(const std::string& poolName) {
  for (auto& [name, pool] : Registry())
    if (name == poolName && pool) return pool.get();
  return nullptr;
}

bool PoolManager::Contains(const std::string& poolName) { return Get(poolName) != nullptr; }

SpawnPool* PoolManager::Create(const std::string& poolName, std::vector<PrefabPoolOptions> options) {
  // Created inactive so that Awake waits for SetActive below. Awake registers the pool under
  // poolName and builds the sub-pools from the options, so both must be set by then.
  GameObject* go = GameObject::Create(poolName, nullptr, false);
  auto* pool = go->AddComponent<SpawnPool>();
  pool->poolName = poolName;
  pool->perPrefabPoolOptions = std::move(options);
  go->SetActive(true);
  return pool;
}

std::vector<std::string> PoolManager::Names() {
  std::vector<std::string> out;
  for (auto& [name, pool] : Registry())
    if (pool) out.push_back(name);
  return out;
}

void PoolManager::Add(SpawnPool* pool) {
  auto& r = Registry();
  // Dead entries go first, so the warning below is given only for a pool that still exists.
  r.erase(std::remove_if(r.begin(), r.end(), [](const auto& e) { return !e.second; }), r.end());
  if (Get(pool->poolName)) engine::Debug::LogWarning("PoolManager: a pool named " + pool->poolName + " exists; the new one replaces it");
  // The replaced pool's object is left alone; it merely can no longer be found by name.
  r.erase(std::remove_if(r.begin(), r.end(), [&](const auto& e) { return e.first == pool->poolName; }), r.end());
  r.emplace_back(pool->poolName, engine::Ref<SpawnPool>(pool));
}

void PoolManager::Remove(SpawnPool* pool) {
  auto& r = Registry();
  // Matched by pointer and not by name: when a replaced pool is destroyed later, the newer pool of
  // that name stays registered.
  r.erase(std::remove_if(r.begin(), r.end(), [&](const auto& e) { return !e.second || e.second.get() == pool; }),
          r.end());
}

// ---- SpawnPool ----

void SpawnPool::Awake() {
  // A pool placed without a name takes its object's name. This must come before Add, which files
  // it under poolName.
  if (poolName.empty()) poolName = gameObject()->name();
  PoolManager::Add(this);
  for (const auto& o : perPrefabPoolOptions) CreatePrefabPool(o);
}

void SpawnPool::OnDestroy() { PoolManager::Remove(this); }

SpawnPool::PrefabPool* SpawnPool::Find(const Asset<Template>& prefab) {
  for (auto& p : pools_)
    if (p->options.prefab == prefab) return p.get();
  return nullptr;
}

bool SpawnPool::CreatePrefabPool(const PrefabPoolOptions& options) {
  if (!options.prefab) {
    engine::Debug::LogError("SpawnPool " + poolName + ": cannot pool a null template");
    return false;
  }
  if (Find(options.prefab)) return false;
  // Held by unique_ptr so that a PrefabPool keeps its address when pools_ grows. Spawn holds such
  // a pointer, and GetOptions hands out one into it.
  pools_.push_back(std::make_unique<PrefabPool>());
  PrefabPool& pool = *pools_.back();
  pool.options = options;
  // Preloading stays within the limit: with preloadAmount 5 and limitAmount 3, three instances are
  // made.
  int preload = options.limitInstances ? std::min(options.preloadAmount, options.limitAmount) : options.preloadAmount;
  for (int i = 0; i < preload; ++i) {
    GameObject* go = Make(pool);
    if (!go) break;
    go->SetActive(false);
    pool.despawned.emplace_back(go);
  }
  return true;
}

bool SpawnPool::HasPrefabPool(const Asset<Template>& prefab) const {
  return const_cast<SpawnPool*>(this)->Find(prefab) != nullptr;
}

std::vector<std::string> SpawnPool::prefabNames() const {
  std::vector<std::string> out;
  for (const auto& p : pools_)
    if (p->options.prefab) out.push_back(p->options.prefab->name);
  return out;
}

Asset<Template> SpawnPool::GetPrefab(const std::string& templateName) const {
  // When two templates share a name, the one added first is returned.
  for (const auto& p : pools_)
    if (p->options.prefab && p->options.prefab->name == templateName) return p->options.prefab;
  return {};
}

const PrefabPoolOptions* SpawnPool::GetOptions(const Asset<Template>& prefab) const {
  auto* p = const_cast<SpawnPool*>(this)->Find(prefab);
  return p ? &p->options : nullptr;
}

GameObject* SpawnPool::Make(PrefabPool& pool) {
  GameObject* go = engine::Templates::Instantiate(pool.options.prefab, transform());
  if (go) go->SetName(pool.options.prefab->name);
  return go;
}

void SpawnPool::Prune(PrefabPool& pool) {
  auto dead = [](const engine::Ref<GameObject>& r) { return !r; };
  pool.spawned.erase(std::remove_if(pool.spawned.begin(), pool.spawned.end(), dead), pool.spawned.end());
  pool.despawned.erase(std::remove_if(pool.despawned.begin(), pool.despawned.end(), dead), pool.despawned.end());
}

Transform* SpawnPool::Spawn(const Asset<Template>& prefab, const engine::Vector3& position,
                            const engine::Quaternion& rotation, Transform* parent) {
  if (!prefab) {
    engine::Debug::LogError("SpawnPool " + poolName + ": Spawn of a null or unloaded template");
    return nullptr;
  }
  PrefabPool* pool = Find(prefab);
  if (!pool) {
    CreatePrefabPool(PrefabPoolOptions{prefab});
    pool = Find(prefab);
  }
  // A dead reference at the front of the waiting queue would give a null object, and dead ones
  // among the spawned would count against the limit.
  Prune(*pool);
  GameObject* go = nullptr;
  if (!pool->despawned.empty()) {
    go = pool->despawned.front().get();
    pool->despawned.pop_front();
  } else if (pool->options.limitInstances &&
             static_cast<int>(pool->spawned.size()) >= pool->options.limitAmount) {
    // With limitFIFO and a limit of 2, spawning over A and B takes back A and hands it out again,
    // leaving the order B, A. With a limit of 0 there is nothing to take back, so the result is
    // null.
    if (!pool->options.limitFIFO || pool->spawned.empty()) return nullptr;
    DespawnNow(*pool, 0);
    // The waiting queue was empty on this branch, so its front is the instance just taken back.
    go = pool->despawned.front().get();
    pool->despawned.pop_front();
  } else {
    // Built inactive so it wakes at its final place, like a reused one.
    engine::AwakeBatch batch;
    go = Make(*pool);
    if (!go) return nullptr;
    go->SetActive(false);
  }
  // The parent is set before the pose, because position and rotation are world values and must
  // hold under the final parent.
  go->transform()->SetParent(parent ? parent : transform(), false);
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  // Recorded and given its new generation before Activate, so that an OnSpawned hook can already
  // despawn the instance, at once or with a delay.
  pool->spawned.emplace_back(go);
  ++generations_[go];
  Activate(go);
  return go->transform();
}

Transform* SpawnPool::Spawn(const Asset<Template>& prefab, Transform* parent) {
  Transform* t = Spawn(prefab, engine::Vector3(), engine::Quaternion(), parent);
  if (t) {
    // Replaces the world pose passed above, so the instance sits at its parent's origin wherever
    // that parent is.
    t->localPosition = engine::Vector3();
    t->localRotation = engine::Quaternion();
  }
  return t;
}

void SpawnPool::Activate(GameObject* go) {
  // Activated first, so the OnSpawned hooks run on an active object that already has its parent
  // and pose.
  go->SetActive(true);
  ForEachPoolable(go, [&](Poolable& p) { engine::detail::Guarded(go, "OnSpawned", [&] { p.OnSpawned(*this); }); });
}

SpawnPool::PrefabPool* SpawnPool::OwnerOf(const GameObject* go, std::size_t* spawnedIndex) {
  // Searches the spawned queues only, so an instance waiting in the pool has no owner and counts
  // as not spawned.
  for (auto& p : pools_)
    for (std::size_t i = 0; i < p->spawned.size(); ++i)
      if (p->spawned[i].get() == go) {
        if (spawnedIndex) *spawnedIndex = i;
        return p.get();
      }
  return nullptr;
}

void SpawnPool::DespawnNow(PrefabPool& pool, std::size_t index) {
  GameObject* go = pool.spawned[index].get();
  // Taken off the spawned list before the hooks run: a Despawn of the same object from OnDespawned
  // finds no owner and only logs a warning.
  pool.spawned.erase(pool.spawned.begin() + static_cast<long>(index));
  if (!go) return;
  // The hooks run while the object is still active and under its old parent; only then is it
  // switched off and moved back.
  ForEachPoolable(go, [&](Poolable& p) { engine::detail::Guarded(go, "OnDespawned", [&] { p.OnDespawned(*this); }); });
  go->SetActive(false);
  go->transform()->SetParent(transform(), false);
  pool.despawned.emplace_back(go);
}

void SpawnPool::Despawn(Transform* instance, float delaySeconds) {
  GameObject* go = instance ? instance->gameObject() : nullptr;
  std::size_t index = 0;
  PrefabPool* pool = go ? OwnerOf(go, &index) : nullptr;
  if (!pool) {
    engine::Debug::LogWarning("SpawnPool " + poolName + ": " + (go ? go->name() : std::string("null")) +
                              " is not spawned by this pool");
    return;
  }
  if (delaySeconds <= 0) {
    DespawnNow(*pool, index);
    return;
  }
  engine::Ref<GameObject> ref(go);
  std::uint64_t generation = generations_[go];
  // The object may be gone or reused by the time this runs. Spawned as generation 1 with a delay
  // of 2 seconds, then despawned and spawned again after 1 second, it has generation 2 when the
  // call comes due and is left alone.
  Invoke("despawn", [this, ref, generation] {
    GameObject* target = ref.get();
    if (!target || generations_[target] != generation) return;
    std::size_t i = 0;
    // The index is looked up afresh, since other spawns and despawns may have shifted the queue
    // during the delay.
    if (PrefabPool* p = OwnerOf(target, &i)) DespawnNow(*p, i);
  }, delaySeconds);
}

void SpawnPool::DespawnAll() {
  for (auto& p : pools_) {
    // Instances are then taken from the newest to the oldest, and a delayed despawn still pending
    // finds no owner later.
    Prune(*p);
    while (!p->spawned.empty()) DespawnNow(*p, p->spawned.size() - 1);
  }
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
  return instance && const_cast<SpawnPool*>(this)->OwnerOf(instance->gameObject()) != nullptr;
}

int SpawnPool::CountSpawned(const Asset<Template>& prefab) const {
  auto* p = const_cast<SpawnPool*>(this)->Find(prefab);
  if (!p) return 0;
  // Dead references stay queued until the next prune, so live ones are counted instead of using
  // the queue's size.
  return static_cast<int>(std::count_if(p->spawned.begin(), p->spawned.end(), [](const auto& r) { return bool(r); }));
}

int SpawnPool::CountDespawned(const Asset<Template>& prefab) const {
  auto* p = const_cast<SpawnPool*>(this)->Find(prefab);
  if (!p) return 0;
  return static_cast<int>(std::count_if(p->despawned.begin(), p->despawned.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace platform
