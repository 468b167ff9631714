// The battle template getters: names from tables and units -> bundles and
// assets, remembered templates, and instances from the unit pool.
#include <cctype>
#include <set>

#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "data/ListText.h"
#include "data/WaveDataClass.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "platform/pool/SpawnPool.h"
#include "ui/UIManager.h"
#include "engine/core/TextUtil.h"

namespace {

// Both spawning functions fetch the pool by this one name, so summons and effects live in the same
// pool.
constexpr const char* kBattlePool = "battlePool";
// Handed over as the delay for roles, summons, monsters and weapons; effects and bullets pass
// kKeepLoaded instead.
constexpr float kModelBundleDelay = 0.5f;

using engine::text::Lower;

using engine::text::RemoveAll;

// "Effect/Boom" and "boom" both become "boom", so either spelling finds the same entry. The prefix
// is cut before lowering, and just at the start of the name.
std::string EffectKey(const std::string& name) {
  const std::string prefix = "Effect/";
  return Lower(name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name);
}

// Returns an empty string when the data is not an object, lacks the key or holds something other
// than a string there. The tests must stay in this order, since each makes the next one valid.
std::string HitEffectName(const engine::Template& bullet) {
  const auto& data = bullet.data;
  if (!data.is_object() || !data.contains("hitEffectName") || !data["hitEffectName"].is_string()) return {};
  return data["hitEffectName"].get<std::string>();
}

// Without a bundle manager the result is an empty handle, which callers treat like a failed load.
engine::Asset<engine::Template> Prefab(const std::string& bundle, const std::string& asset, float delay) {
  if (!BundleManager::me) return {};
  return BundleManager::me->LoadPrefabAB(bundle, asset, delay);
}

}  // namespace

// Needs a running game manager even for an effect that is already remembered. BulletHitEffect
// reads the same map, so both must build the key with EffectKey.
engine::Asset<engine::Template> UIManager::GetBattleEffectPrefab(const std::string& abName) {
  if (!GameManager::gameManager || abName.empty()) return {};
  const std::string key = EffectKey(abName);
  if (auto it = GameManager::dic_effectPool.find(key); it != GameManager::dic_effectPool.end()) return it->second;
  // A missing effect is remembered too, so it is asked for once per run.
  auto prefab = Prefab("effect/" + key, key + ".prefab", BundleManager::kKeepLoaded);
  GameManager::dic_effectPool[key] = prefab;
  return prefab;
}

std::shared_ptr<WaveDataClassObject> UIManager::GetLevelWaveData(const std::string& pathAssetName) {
  if (pathAssetName.empty() || !BundleManager::me) return nullptr;
  const auto parts = ListText::Split(pathAssetName, '/');
  // This test comes before the part count because the resource route takes the whole path
  // unchanged, and so also accepts a name without a slash.
  if (BundleManager::me->b_lobbyAndDataNotUseBundle) return BundleManager::me->LoadLevelWaveResource(pathAssetName);
  if (parts.size() < 2) return nullptr;
  // "Level/Wave1" asks for wave1.asset in the bundle data/data_level; parts after the second are
  // ignored.
  return BundleManager::me->LoadLevelWaveAB("data/data_" + Lower(parts[0]), Lower(parts[1]) + ".asset");
}

// "Character/Hero" loads hero.prefab from role/hero. Nothing is remembered at this level, so each
// call goes to the bundle manager.
engine::Asset<engine::Template> UIManager::GetRolePrefab(const std::string& roleName) {
  const std::string name = Lower(RemoveAll(roleName, "Character/"));
  return Prefab("role/" + name, name + ".prefab", kModelBundleDelay);
}

// Finds or loads the template, gives it a prefab pool, then spawns and dresses an instance.
// Templates are remembered by prefabName alone, so a second path with the same name gets the first
// template. Callers must expect null when the load fails, the pool is absent or the spawn yields
// nothing.
engine::GameObject* UIManager::GetPoolSumonPrefab(const std::string& path, const std::string& prefabName,
                                                  const engine::Vector3& pos, int _layer, int _poolCount) {
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  engine::Asset<engine::Template> prefab;
  if (auto it = GameManager::dic_sunmonPool.find(prefabName); it != GameManager::dic_sunmonPool.end())
    prefab = it->second;
  if (!prefab) {
    prefab = Prefab(path, Lower(prefabName) + ".prefab", kModelBundleDelay);
    if (!prefab) return nullptr;
    // A prefab pool is made just once per template, so _poolCount matters on the first load and
    // later values have no effect.
    if (pool && !pool->HasPrefabPool(prefab)) {
      platform::PrefabPoolOptions options;
      options.prefab = prefab;
      options.preloadAmount = _poolCount;
      pool->CreatePrefabPool(options);
    }
    GameManager::dic_sunmonPool.emplace(prefabName, prefab);
  }
  // Checked this late so that the template is loaded and remembered even when no pool exists yet.
  if (!pool) return nullptr;
  engine::Transform* instance = pool->Spawn(prefab, pos, engine::Quaternion::identity());
  if (!instance) return nullptr;
  // Works on the shared materials, before the instance is handed out. A material that already has
  // a supported shader is left alone, so repeated spawns cost just the check.
  RereshMeshShader_FixOutLine_Shared(instance->gameObject());
  if (_layer >= 0) SetObjectLayer(instance->gameObject(), _layer);
  return instance->gameObject();
}

// Spawns from a template the caller already holds and schedules its return to the pool. The map is
// shared with GetPoolSumonPrefab and keyed by template name, so a remembered template of the same
// name replaces the one passed in.
engine::GameObject* UIManager::GetPoolEffectPrefab(const engine::Asset<engine::Template>& poolPrefab,
                                                   const engine::Vector3& pos, float _life, int _poolCount,
                                                   int _limit, int _layer) {
  if (!poolPrefab) return nullptr;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  const std::string key = poolPrefab->name;
  engine::Asset<engine::Template> prefab = poolPrefab;
  if (auto it = GameManager::dic_sunmonPool.find(key); it != GameManager::dic_sunmonPool.end() && it->second) {
    prefab = it->second;
  } else {
    if (pool && !pool->HasPrefabPool(prefab)) {
      platform::PrefabPoolOptions options;
      options.prefab = prefab;
      options.preloadAmount = _poolCount;
      // A limit of 0 or less leaves the pool's default options in place. As with the preload
      // count, it counts just when the prefab pool is created.
      if (_limit > 0) {
        options.limitInstances = true;
        options.limitAmount = _limit;
        options.limitFIFO = true;
      }
      pool->CreatePrefabPool(options);
    }
    GameManager::dic_sunmonPool.emplace(key, prefab);
  }
  if (!pool) return nullptr;
  engine::Transform* instance = pool->Spawn(prefab, pos, engine::Quaternion::identity());
  if (!instance) return nullptr;
  // The return is arranged right after the spawn, with _life as the delay. The caller must not
  // treat the pointer as its own after that, since the pool may hand the object out again.
  pool->Despawn(instance, _life);
  if (_layer >= 0) SetObjectLayer(instance->gameObject(), _layer);
  return instance->gameObject();
}

// "Character/Orc_Fire_01" becomes orc_fire_01, and its second part picks the bundle
// monster/mn_fire. A name without an underscore gives an empty handle and is not remembered.
engine::Asset<engine::Template> UIManager::GetMonsterPrefab(const std::string& roleName) {
  const std::string name = Lower(RemoveAll(roleName, "Character/"));
  if (auto it = GameManager::dic_enemyPool.find(name); it != GameManager::dic_enemyPool.end()) return it->second;
  const auto parts = ListText::Split(name, '_');
  if (parts.size() < 2) return {};
  auto prefab = Prefab("monster/mn_" + parts[1], name + ".prefab", kModelBundleDelay);
  // A failed load is stored as well, and the lookup above returns whatever is stored, so a missing
  // monster is not asked for again while the entry stays.
  GameManager::dic_enemyPool[name] = prefab;
  return prefab;
}

// The map is keyed by the name as given, not by the lowered one, so two spellings of one bullet
// get separate entries.
engine::Asset<engine::Template> UIManager::GetBulletPrefab(const std::string& abName) {
  if (!GameManager::gameManager || abName.empty()) return {};
  if (auto it = GameManager::dic_bulletPool.find(abName); it != GameManager::dic_bulletPool.end()) return it->second;
  const std::string name = Lower(RemoveAll(abName, "Bullet/"));
  auto prefab = Prefab("battle_com", name + ".prefab", BundleManager::kKeepLoaded);
  if (!prefab) {
    // Not remembered: the next call looks again.
    engine::Debug::LogError("找不到子弹");
    return {};
  }
  const std::string hit = HitEffectName(*prefab);
  // Loads the hit effect along with the bullet, because BulletHitEffect just looks in the map and
  // never loads. A name of "0" stands for no effect.
  if (!hit.empty() && hit != "0") GetBattleEffectPrefab(hit);
  GameManager::dic_bulletPool[abName] = prefab;
  return prefab;
}

// Gives an empty handle when the bullet names no effect, or when GetBattleEffectPrefab has not yet
// stored it.
engine::Asset<engine::Template> UIManager::BulletHitEffect(const engine::Template& bullet) {
  const std::string hit = HitEffectName(bullet);
  if (hit.empty() || hit == "0") return {};
  auto it = GameManager::dic_effectPool.find(EffectKey(hit));
  return it == GameManager::dic_effectPool.end() ? engine::Asset<engine::Template>() : it->second;
}

// The third part of the name picks the bundle: "Weapon/A_B_Sword" loads a_b_sword.prefab from
// weapon/we_sword. "0" and names with fewer than three parts give an empty handle.
engine::Asset<engine::Template> UIManager::GetWeaPrefab(const std::string& weaName) {
  if (weaName == "0") return {};
  const std::string name = Lower(RemoveAll(weaName, "Weapon/"));
  const auto parts = ListText::Split(name, '_');
  if (parts.size() < 3) return {};
  return Prefab("weapon/we_" + parts[2], name + ".prefab", kModelBundleDelay);
}

// Walks down the tree depth first. An inactive child is skipped with everything below it and keeps
// its old layer, while the object passed in is set whether active or not.
void UIManager::SetObjectLayer(engine::GameObject* obj, int _layer) {
  if (!obj) return;
  for (engine::Transform* child : obj->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (go->activeSelf()) SetObjectLayer(go, _layer);
  }
  obj->layer = _layer;
}

std::map<std::string, std::shared_ptr<engine::Shader>> UIManager::dic_shader;

namespace {
// Registered during static initialisation; the callback drops the cached shaders so that they do
// not outlive a state reset.
const bool kShadersReset = engine::ProcessState::Register([] { UIManager::dic_shader.clear(); });

// Each resource that does not load is logged once, not once per material.
bool FirstFailure(const std::string& path) {
  static std::set<std::string> logged;
  static const bool reset = engine::ProcessState::Register([] { logged.clear(); });
  (void)reset;
  // insert reports true just for a new path. Shader and material paths share this set.
  return logged.insert(path).second;
}

// Looks up by key, not by path, so each shader needs its own key. A failed load is not stored:
// later calls try again, but without a second log line.
std::shared_ptr<engine::Shader> CachedShader(const char* key, const char* path) {
  (void)kShadersReset;
  if (auto it = UIManager::dic_shader.find(key); it != UIManager::dic_shader.end()) return it->second;
  auto shader = engine::Resources::Load<engine::Shader>(path);
  if (!shader) {
    if (FirstFailure(path)) engine::Debug::LogError(std::string("找不到着色器资源: ") + path);
    return nullptr;
  }
  auto owned = engine::Shader::Find(shader->name());  // resources hand out the device's shader by name
  UIManager::dic_shader[key] = owned;
  return owned;
}

// True just for a material whose shader the device does not support. Shaders with "Unlit" in their
// name are left out, and a missing material or shader counts as nothing to do.
bool NeedsFallback(const std::shared_ptr<engine::Material>& m) {
  return m && m->shader && m->shader->name().find("Unlit") == std::string::npos && !m->shader->isSupported;
}

// Both renderer kinds are visited in turn, and the true argument includes inactive children, so
// parts that are shown later are covered too.
template <class Fn>
void ForEachRenderer(engine::GameObject* model, Fn fn) {
  if (!model) return;
  for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) fn(*r);
  for (auto* r : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) fn(*r);
}
}  // namespace

std::shared_ptr<engine::Shader> UIManager::GetToon_LegacyPBSOutLine() {
  return CachedShader("StandardPBSOutline", kOutlineShaderPath);
}

std::shared_ptr<engine::Shader> UIManager::GetSshader_FixOutLine() {
  return CachedShader("EditOutLineShader", kFixOutlineShaderPath);
}

// The fallback shader is loaded only for a material that needs it; one that
// does not load leaves the material as it is.
void UIManager::SetMaterial_PBSOutLine(const std::shared_ptr<engine::Material>& m) {
  if (!NeedsFallback(m)) return;
  if (auto toon = GetToon_LegacyPBSOutLine()) m->shader = toon;
}

void UIManager::SetMaterial_FixOutLine(const std::shared_ptr<engine::Material>& m) {
  if (!NeedsFallback(m)) return;
  if (auto toon = GetSshader_FixOutLine()) m->shader = toon;
}

// Handles the single material() of each renderer, whereas the Shared variant walks the whole
// sharedMaterials list.
void UIManager::RereshMeshShader_FixOutLine_NoShared(engine::GameObject* model) {
  ForEachRenderer(model, [](engine::Renderer& r) { SetMaterial_FixOutLine(r.material()); });
}

void UIManager::RereshMeshShader_FixOutLine_Shared(engine::GameObject* model) {
  ForEachRenderer(model, [](engine::Renderer& r) {
    for (const auto& m : r.sharedMaterials()) SetMaterial_FixOutLine(m);
  });
}

// A material that loads but has no shader is reported and answered like one that does not load.
std::shared_ptr<engine::Shader> UIManager::GetResourceMtShader(const std::string& path) {
  auto material = engine::Resources::Load<engine::Material>(path);
  if (!material || !material->shader) {
    if (FirstFailure(path)) engine::Debug::LogError("找不到材质资源: " + path);
    return nullptr;
  }
  return material->shader;
}

void UIManager::RereshMeshShader_PBSOutLine_NoShared(engine::GameObject* model) {
  ForEachRenderer(model, [](engine::Renderer& r) { SetMaterial_PBSOutLine(r.material()); });
}
