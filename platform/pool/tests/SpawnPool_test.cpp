/*
 * Checks the object pool from outside, through the calls a game would make: create a named pool,
 * spawn from a template, despawn, and look at the counts. Enemy is the probe: it counts its engine
 * and pool callbacks and notes where it stood when enabled, so a test can tell a reused object
 * from a new one. The fixture gives each test a fresh "battlePool" and the template "mn_1", and
 * time passes through Frames. Pointer equality between two spawns is the proof of reuse.
 */
#include "EngineFixture.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"

namespace platform {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Templates;
using engine::Vector3;

// Awake, spawn and despawn are counted apart because a reused object gets the pool callbacks again
// while Awake must stay at one.
struct Enemy : engine::Component, Poolable {
  int awakes = 0, spawns = 0, despawns = 0;
  int hp = 0;
  // Taken in OnEnable, so it shows whether the pool placed the object before enabling it.
  Vector3 placeAtEnable;
  void Awake() override { ++awakes; }
  void OnEnable() override { placeAtEnable = transform()->position(); }
  void OnSpawned(SpawnPool&) override {
    ++spawns;
    hp = 100;  // the reset a reused unit needs
  }
  void OnDespawned(SpawnPool&) override { ++despawns; }
};

// Registration happens during static initialisation, before a test can ask Templates::Make for
// "test.enemy".
const bool kEnemy = Templates::Register("test.enemy", [](const engine::Template& t, engine::Transform* parent) {
  GameObject* go = GameObject::Create(t.name, parent);
  go->AddComponent<Enemy>();
  GameObject::Create("hpPosition", go->transform());
  return go;
});

class SpawnPoolTest : public engine::testing::EngineTest {
 protected:
  // The base SetUp runs first, since creating pools and templates relies on the engine state it
  // prepares.
  void SetUp() override {
    EngineTest::SetUp();
    pool_ = PoolManager::Create("battlePool");
    enemy_ = Templates::Make("mn_1", "test.enemy");
  }
  SpawnPool* pool_ = nullptr;
  engine::Asset<engine::Template> enemy_;
};

TEST_F(SpawnPoolTest, ReusesDespawnedObjectsAndResetsThem) {
  ASSERT_EQ(PoolManager::Get("battlePool"), pool_);
  auto* t = pool_->Spawn(enemy_, Vector3(1, 2, 3), Quaternion());
  ASSERT_TRUE(t);
  auto* e = t->gameObject()->GetComponent<Enemy>();
  EXPECT_EQ(e->placeAtEnable, Vector3(1, 2, 3)) << "wakes at its final place";
  EXPECT_EQ(e->spawns, 1);
  EXPECT_TRUE(pool_->IsSpawned(t));
  // Spoils the value on purpose: reading 100 after the second spawn then proves that OnSpawned ran
  // again.
  e->hp = 3;
  pool_->Despawn(t);
  EXPECT_FALSE(t->gameObject()->activeSelf());
  EXPECT_FALSE(pool_->IsSpawned(t));
  EXPECT_EQ(e->despawns, 1);
  EXPECT_EQ(pool_->CountDespawned(enemy_), 1);

  GameObject* box = GameObject::Create("bloodBox");
  auto* again = pool_->Spawn(enemy_, Vector3(5, 0, 0), Quaternion(), box->transform());
  EXPECT_EQ(again, t) << "the despawned object is reused";
  EXPECT_EQ(again->parent(), box->transform());
  EXPECT_TRUE(again->gameObject()->activeInHierarchy());
  // One Awake but two spawns: the object was enabled again, not rebuilt.
  EXPECT_EQ(e->awakes, 1);
  EXPECT_EQ(e->spawns, 2);
  EXPECT_EQ(e->hp, 100);
  EXPECT_EQ(e->placeAtEnable, Vector3(5, 0, 0));
  // t is still out, so the pool has nothing idle to hand over and must build another object.
  auto* second = pool_->Spawn(enemy_, box->transform());
  EXPECT_NE(second, t);
  EXPECT_EQ(second->localPosition, Vector3());
  EXPECT_EQ(pool_->CountSpawned(enemy_), 2);
  EXPECT_EQ(pool_->prefabNames(), std::vector<std::string>{"mn_1"});
  EXPECT_EQ(pool_->GetPrefab("mn_1"), enemy_);

  // An object the pool did not spawn must stay active, and the attempt is logged.
  GameObject* stranger = GameObject::Create("stranger");
  pool_->Despawn(stranger->transform());
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(Log().Contains("is not spawned by this pool"));
}

TEST_F(SpawnPoolTest, DelayedDespawnRunsOnScaledTimeAndOnlyForTheSameSpawn) {
  auto* a = pool_->Spawn(enemy_, Vector3(), Quaternion());
  pool_->Despawn(a, 1.0f);
  // The one second delay is still pending after 30 frames and has run out by frame 65.
  Frames(30);
  EXPECT_TRUE(pool_->IsSpawned(a));
  Frames(35);
  EXPECT_FALSE(pool_->IsSpawned(a));

  // Despawned early and spawned again: the old delayed despawn must not take it.
  auto* b = pool_->Spawn(enemy_, Vector3(), Quaternion());
  ASSERT_EQ(b, a);
  // The timed despawn is left pending while the immediate one ends this spawn. The next spawn
  // returns the same object, so the pool has to tell the spawns apart by more than the pointer.
  pool_->Despawn(b, 0.5f);
  pool_->Despawn(b);
  auto* c = pool_->Spawn(enemy_, Vector3(), Quaternion());
  ASSERT_EQ(c, a);
  Frames(60);
  EXPECT_TRUE(pool_->IsSpawned(c));

  engine::Time::SetTimeScale(0);
  pool_->Despawn(c, 0.1f);
  Frames(60);
  EXPECT_TRUE(pool_->IsSpawned(c)) << "paused game time holds the despawn";
}

TEST_F(SpawnPoolTest, PreloadAndLimits) {
  struct Case {
    bool fifo;
    bool thirdSpawns;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    // Both cases run in the same pool_, so each needs a template name of its own.
    auto tmpl = Templates::Make(c.fifo ? "fifo" : "capped", "test.enemy");
    PrefabPoolOptions o;
    o.prefab = tmpl;
    // Preload asks for 5 but the limit is 2, so 2 idle instances are expected.
    o.preloadAmount = 5;
    o.limitInstances = true;
    o.limitAmount = 2;
    o.limitFIFO = c.fifo;
    ASSERT_TRUE(pool_->CreatePrefabPool(o));
    EXPECT_FALSE(pool_->CreatePrefabPool(o));
    EXPECT_EQ(pool_->CountDespawned(tmpl), 2) << "preload stays within the limit";
    auto* first = pool_->Spawn(tmpl, Vector3(), Quaternion());
    auto* second = pool_->Spawn(tmpl, Vector3(), Quaternion());
    ASSERT_TRUE(first && second);
    // With both instances out, the capped pool returns null, while the FIFO pool despawns the
    // first one and hands it out again. Either way 2 remain spawned.
    auto* third = pool_->Spawn(tmpl, Vector3(), Quaternion());
    EXPECT_EQ(third != nullptr, c.thirdSpawns);
    if (c.fifo) {
      EXPECT_EQ(third, first) << "the oldest one is taken back";
      EXPECT_EQ(first->gameObject()->GetComponent<Enemy>()->despawns, 1);
    }
    EXPECT_EQ(pool_->CountSpawned(tmpl), 2);
  }
}

TEST_F(SpawnPoolTest, OptionsGivenAtCreationArePreloaded) {
  auto bullet = Templates::Make("bullet", "test.enemy");
  SpawnPool* other = PoolManager::Create("effects", {PrefabPoolOptions{bullet, 3}});
  EXPECT_EQ(other->CountDespawned(bullet), 3);
  EXPECT_EQ(PoolManager::Names(), (std::vector<std::string>{"battlePool", "effects"}));
  auto* t = other->Spawn(bullet);
  // Preloading already woke the instance, so taking it out must not wake it again; the idle count
  // drops from 3 to 2.
  EXPECT_EQ(t->gameObject()->GetComponent<Enemy>()->awakes, 1) << "preloaded instances woke once";
  EXPECT_EQ(other->CountDespawned(bullet), 2);
}

TEST_F(SpawnPoolTest, DestroyedInstancesAndPoolsAreForgotten) {
  auto* a = pool_->Spawn(enemy_, Vector3(), Quaternion());
  // The instance is destroyed without telling the pool, which must drop it from its count and not
  // hand it out later.
  engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(pool_->CountSpawned(enemy_), 0);
  auto* b = pool_->Spawn(enemy_, Vector3(), Quaternion());
  ASSERT_TRUE(b);
  // b is still spawned when its pool is destroyed. The name must become free again, and enemy_
  // must still work in the new pool.
  engine::Object::DestroyImmediate(pool_->gameObject());
  EXPECT_FALSE(PoolManager::Contains("battlePool"));
  EXPECT_TRUE(PoolManager::Names().empty());
  EXPECT_TRUE(PoolManager::Create("battlePool")->Spawn(enemy_)) << "a new pool under the same name";
}

}  // namespace
}  // namespace platform
