// Effects of the battle through "battlePool", the per-owner instance cache,
// the one-voice slot and the re-assembly of heroes changed during a battle.
#include "battle/enemies/EffectAudio.h"
#include "battle/enemies/ReturnEffect.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "battle/heroes/TankAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// As a life in CreatEffect and ReturnPool, this value means "do not take back". EffectCopy gives
// it no such meaning and uses it as a plain delay.
constexpr float kLasting = 99;
constexpr const char* kPoolName = "battlePool";

// Removes the folder wherever it occurs and as often as it occurs, so "Effect/Effect/a" becomes
// "a".
std::string WithoutEffectFolder(std::string path) {
  const std::string folder = "Effect/";
  for (auto at = path.find(folder); at != std::string::npos; at = path.find(folder)) path.erase(at, folder.size());
  return path;
}

// With a parent, pos is not applied here; without one it becomes the local position.
void PlaceInstance(engine::GameObject* go, const engine::Vector3& pos, engine::Transform* parent) {
  if (parent)
    go->transform()->SetParent(parent, true);
  else
    go->transform()->localPosition = pos;
}

// A copy of an effect, not pooled, destroyed after its life (99 included).
engine::GameObject* EffectCopy(const engine::Asset<engine::Template>& tmpl, float life,
                               const engine::Vector3& position, engine::Transform* parent) {
  // A missing template gives nullptr, so callers of InstantiateEffectRe must check the result.
  if (!tmpl) return nullptr;
  engine::GameObject* go = engine::Templates::Instantiate(tmpl);
  if (parent) {
    // Parent first, then scale and position, because both are relative to the new parent. The copy
    // ends up at the parent's origin and the position argument is unused in this case.
    go->transform()->SetParent(parent, true);
    go->transform()->localScale = engine::Vector3::one();
    go->transform()->localPosition = engine::Vector3::zero();
  } else {
    go->transform()->SetPosition(position);
  }
  GameManager::Play_ObjAudio(go);
  engine::Object::Destroy(go, life);
  return go;
}

// Returns the first built hero with the key, or nullptr. Empty entries in the list are passed
// over.
TankAI* BuiltHero(int chKey) {
  for (TankAI* t : GameManager::list_CreatOverTanks)
    if (t && t->chKey == chKey) return t;
  return nullptr;
}

}  // namespace

// Takes an instance from the shared pool and books its return after _life. The instance belongs to
// the pool and may be reused after that, so a caller should not hold the pointer beyond the life
// it asked for. A missing template, pool or instance gives nullptr.
engine::GameObject* GameManager::CreatEffect(const std::string& path, float _life, const engine::Vector3& position,
                                             bool b_audioOFF) {
  auto tmpl = UIManager::GetBattleEffectPrefab(path);
  platform::SpawnPool* pool = platform::PoolManager::Get(kPoolName);
  if (!tmpl || !pool) return nullptr;
  engine::Transform* t = pool->Spawn(tmpl, position, engine::Quaternion::identity());
  if (!t) return nullptr;
  if (!b_audioOFF) Play_ObjAudio(t->gameObject());
  // A lasting effect gets no booked return. It remains taken until someone hands it back, for
  // example through ReturnPool with a time other than 99.
  if (_life != kLasting) pool->Despawn(t, _life);
  return t->gameObject();
}

// Reads the target's position once, so the effect stays where it was spawned when the target moves
// on. Sound is always on in this form.
engine::GameObject* GameManager::CreatEffect(const std::string& path, float _life, const engine::Transform* targetTs) {
  if (!targetTs) return nullptr;
  const std::string name = path.find('/') != std::string::npos ? WithoutEffectFolder(path) : path;
  return CreatEffect(name, _life, targetTs->position(), false);
}

void GameManager::InstantiateEffect(const std::string& path, float _life, const engine::Vector3& position,
                                    engine::Transform* parent) {
  InstantiateEffectRe(path, _life, position, parent);
}

engine::GameObject* GameManager::InstantiateEffectRe(const std::string& path, float _life,
                                                     const engine::Vector3& position, engine::Transform* parent) {
  return EffectCopy(UIManager::GetBattleEffectPrefab(WithoutEffectFolder(path)), _life, position, parent);
}

void GameManager::InstantiateEffect(const engine::Asset<engine::Template>& readyEF, float _life,
                                    const engine::Vector3& position, engine::Transform* parent) {
  EffectCopy(readyEF, _life, position, parent);
}

void GameManager::Play_ObjAudio(engine::GameObject* obj) {
  if (!obj) return;
  if (auto* audio = obj->GetComponent<EffectAudio>()) audio->GoAudio();
}

// Keeps one instance per template for the owner of the two maps: poolGetID leads from the template
// to an instance ID, and poolDic from that ID to the object. Asking again while the instance is
// still in use moves that same object instead of making a second. The maps must be passed as a
// matching pair.
engine::GameObject* GameManager::InstantiatePool(std::map<std::uint64_t, engine::Ref<engine::GameObject>>& poolDic,
                                                 std::map<const engine::Template*, std::uint64_t>& poolGetID,
                                                 const engine::Asset<engine::Template>& go, const engine::Vector3& pos,
                                                 engine::Transform* parent) {
  if (!go) return nullptr;
  const engine::Template* key = go.get();
  if (auto known = poolGetID.find(key); known != poolGetID.end()) {
    auto cached = poolDic.find(known->second);
    if (cached != poolDic.end() && cached->second) {
      engine::GameObject* obj = cached->second.get();
      // The re-take restarts the instance and ends a pending return of it.
      if (obj->activeSelf()) obj->SetActive(false);
      obj->SetActive(true);
      PlaceInstance(obj, pos, parent);
      return obj;
    }
    // A destroyed cached instance is replaced, not left yielding nothing for good.
    if (cached != poolDic.end()) poolDic.erase(cached);
    // Both entries go, so the code below can register the new copy under its own ID.
    poolGetID.erase(known);
  }
  engine::GameObject* copy = engine::Templates::Instantiate(go, pos, engine::Quaternion::identity());
  PlaceInstance(copy, pos, parent);
  // The two maps are written together, because a lookup succeeds only when both steps find an
  // entry.
  poolDic[copy->GetInstanceID()] = copy;
  poolGetID[key] = copy->GetInstanceID();
  return copy;
}

void GameManager::ReturnPool(engine::GameObject* go, float _destroyTime) {
  if (!go || _destroyTime == kLasting) return;
  // An instance of the shared battle pool goes back to that pool: only
  // switched off it would stay taken for good.
  platform::SpawnPool* pool = platform::PoolManager::Get(kPoolName);
  // Membership is asked of the pool itself, so callers need not know whether the object came from
  // CreatEffect or InstantiatePool.
  if (pool && pool->IsSpawned(go->transform())) {
    pool->Despawn(go->transform(), _destroyTime);
    return;
  }
  // An existing ReturnEffect is reused, so an object returned many times does not gather one
  // component per return.
  auto* ret = go->GetComponent<ReturnEffect>();
  if (!ret) ret = go->AddComponent<ReturnEffect>();
  ret->StartRetrun(_destroyTime);
}

// Sends _showCount icons from a world position to the ore or the gold counter; a type other than
// "kuang" is treated as gold. Without an icon template or an end point nothing is spawned.
void GameManager::FlyingAction(const engine::Vector3& startPos, int _showCount, const std::string& type) {
  if (_showCount <= 0) return;
  platform::SpawnPool* pool = platform::PoolManager::Get(kPoolName);
  if (!pool) return;
  const bool ore = type == "kuang";
  const auto& icon = ore ? ts_supplyHomeKuang : ts_flyingGold;
  engine::Transform* end = ore ? point_supplyHomePoint.get() : point_GoldEndPoint.get();
  if (!icon || !end) return;
  for (int i = 0; i < _showCount; ++i) {
    engine::Transform* t =
        pool->Spawn(icon, engine::Vector3::zero(), engine::Quaternion::identity(), bloodBox.get());
    // One failed spawn costs one icon, and the rest still fly.
    if (!t) continue;
    const float s = UIManager::b_saveFlipIsPortrait ? 2.7f : 1.0f;
    // Set on each spawn, because a pooled instance can come back with the scale of the other
    // screen orientation.
    t->localScale = engine::Vector3(s, s, s);
    const engine::Vector2 start = GetFlyingStartPos(startPos, i);
    const engine::Vector3 endPos = end->position();
    // The ore end point is converted to UI coordinates, as the start point is, while the gold end
    // point's x and y are used directly.
    const engine::Vector2 target = ore ? WorldToUGUIPosition(endPos) : engine::Vector2(endPos.x, endPos.y);
    if (auto* fly = t->GetComponent<UI_DotWeenFlyingSet>()) fly->ToMove(start, target, type);
  }
}

// The first icon starts exactly at the point and the others are scattered around it, so they do
// not cover one another. Outside portrait the offset is halved with integer division: a draw of 71
// with signA 1 moves x by +35.
engine::Vector2 GameManager::GetFlyingStartPos(const engine::Vector3& startPos, int i) const {
  const engine::Vector2 p = WorldToUGUIPosition(startPos);
  if (i == 0) return p;
  int a = engine::Random::Range(50, 100);
  int b = engine::Random::Range(50, 100);
  const int signA = engine::Random::Range(0, 2);
  const int signB = engine::Random::Range(0, 2);
  if (!UIManager::b_saveFlipIsPortrait) {
    a /= 2;
    b /= 2;
  }
  return engine::Vector2(p.x + static_cast<float>(signA == 1 ? a : -a), p.y + static_cast<float>(signB == 1 ? b : -b));
}

// Lets one hero speak at a time. A request made while a voice is playing is dropped, not queued.
void GameManager::CallTankAudio(int _chKey) {
  if (SaveManager::audioStop || TalkSlotTaken()) return;
  TankAI* hero = BuiltHero(_chKey);
  if (!hero) return;
  // The slot can be free while an old source object still exists. It is destroyed before its
  // reference is overwritten, or nothing here would remove it.
  if (saveTalkSource) engine::Object::Destroy(saveTalkSource->gameObject());
  auto* source = engine::GameObject::Create("AudioSource")->AddComponent<engine::AudioSource>();
  // Playback is left to TalkIE, which starts it after the clip has been assigned.
  source->playOnAwake = false;
  saveTalkSource = source;
  auto clipOf = [](const engine::Ref<engine::GameObject>& voice) -> const engine::AudioClip* {
    if (!voice) return nullptr;
    auto* s = voice->GetComponent<engine::AudioSource>();
    return s && s->hasClip() ? &s->clip : nullptr;
  };
  const int r = engine::Random::Range(0, 2);
  const engine::AudioClip* clip = nullptr;
  // One draw picks a wave line, preferring waveOverTallk when that object exists. If the chosen
  // object has no clip, the next line falls back to tankTalkAudio, as it does for the other draw.
  if (r == 1) clip = hero->waveOverTallk ? clipOf(hero->waveOverTallk) : clipOf(hero->waveStartTallk);
  if (r == 0 || !clip) clip = clipOf(hero->tankTalkAudio);
  if (clip) source->clip = *clip;
  // Started even when no clip was found, because TalkIE also destroys the source just created.
  StartCoroutine(TalkIE(saveTalkSource));
}

// Holds its own reference to the source, so a later change of saveTalkSource does not redirect it.
// The reference is tested again after each frame because the object may be destroyed while the
// routine waits.
engine::Routine GameManager::TalkIE(engine::Ref<engine::AudioSource> source) {
  if (source && source->hasClip()) {
    source->Play();
    while (source && source->isPlaying()) co_await engine::NextFrame{};
  }
  if (source) engine::Object::Destroy(source->gameObject());
}

bool GameManager::TalkSlotTaken() const {
  // A source left behind by a stopped routine, or one that has stopped, no longer holds the slot.
  return saveTalkSource && saveTalkSource->hasClip() && saveTalkSource->isPlaying();
}

// Recomputes one hero after a change during battle. A negative key or a hero that is not built is
// ignored, and the skill trigger data is read again only for a transfer.
void GameManager::TankAttReset(int _chKey, bool b_frmTransfer) {
  if (_chKey < 0) return;
  TankAI* hero = BuiltHero(_chKey);
  if (!hero) return;
  hero->GetSetAtt();
  if (b_frmTransfer) hero->AWGetSkillTriggerData();
}

// Recomputes attributes alone; unlike a transfer through TankAttReset, it does not call
// AWGetSkillTriggerData.
void GameManager::AllTankAttReset() {
  for (TankAI* t : list_CreatOverTanks)
    if (t) t->GetSetAtt();
}
