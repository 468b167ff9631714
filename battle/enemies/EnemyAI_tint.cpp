// How an enemy shows on its model what happens to it: the hit flash, one tint
// texture at a time, and effect objects attached to it.
#include "battle/enemies/EffectAudio.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/TexturesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "platform/pool/SpawnPool.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"

namespace {

constexpr const char* kAlbedo = "_AlbedoColor";
constexpr const char* kDetailMap = "_DetailMap";
constexpr const char* kDetailMix = "_DetailMix";
constexpr float kFullMix = 1;
constexpr float kIceMix = 0.7f;
constexpr float kPushSeconds = 0.2f;
constexpr float kBigPush = 2;
constexpr float kSmallPush = 1;

// Runs fn on the materials of both renderer lists and skips null renderers and null slots. A
// material used by two renderers is visited twice, so fn should set a value, not add to one.
template <class Fn>
void EachMaterial(const EnemyAI& e, Fn fn) {
  for (const auto& r : e.meshRenderers)
    if (r)
      for (const auto& m : r->materials())
        if (m) fn(*m);
  for (const auto& r : e.skinnedMeshRenderers)
    if (r)
      for (const auto& m : r->materials())
        if (m) fn(*m);
}

}  // namespace

void EnemyAI::ChangeColor(const std::string& name) {
  // A dead unit, or one whose HP bar is gone, takes no new tint; names that match no branch below
  // are ignored.
  if (b_iAmDead || B_HpSlierIsNULL() || _hp <= 0) return;
  const TexturesManager* tx = TexturesManager::me;
  if (name == "hit") {
    // A new hit ends the running flash first. Otherwise the older routine would wake in the middle
    // of the newer flash and turn the albedo white too early.
    StopCoroutine(co_hitColor_);
    co_hitColor_ = StartCoroutine(HitColorIE());
    return;
  }
  // This check comes after the hit branch because the flash can fall back to white, while the buff
  // tints below need the manager's textures.
  if (!tx) return;
  if (name == "ice")
    ApplyBuffColor(tx->buff_Ice, kIceMix);
  else if (name == "burning")
    ApplyBuffColor(tx->buff_Bunring, kIceMix);
  else if (name == "slow")
    ApplyBuffColor(tx->buff_Ice, kFullMix);
  else if (name == "fushi" || name == "du")
    ApplyBuffColor(tx->buff_FuShi, kFullMix);
  else if (name == "bleed")
    ApplyBuffColor(tx->buff_Bleed, kFullMix);
  else if (name == "stun")
    ApplyBuffColor(tx->dead, kFullMix);
}

engine::Routine EnemyAI::HitColorIE() {
  ChangeColor32Method(TexturesManager::me ? TexturesManager::me->hit : engine::Color::white());
  co_await engine::WaitForSeconds(kHitFlashSeconds);
  co_hitColor_ = {};
  RestColor();
}

// There is one detail texture slot, so the latest buff replaces the one before it. Ice and slow
// share a texture and differ only in mix, 0.7 against 1.
void EnemyAI::ApplyBuffColor(const engine::Asset<engine::Texture2D>& texture, float mix) {
  saveColor = texture;
  ChangeTextMethod(texture.get(), mix);
}

void EnemyAI::ChangeTextMethod(const engine::Texture2D* tx2d, float _DetailMix) {
  const std::string name = tx2d ? tx2d->name : std::string();
  EachMaterial(*this, [&](engine::Material& m) {
    m.SetTexture(kDetailMap, name);
    m.SetFloat(kDetailMix, _DetailMix);
  });
}

// Writes only the albedo. The buff tint lives in the detail map and its mix, so a flash can start
// and end over a frozen unit without disturbing the ice texture.
void EnemyAI::ChangeColor32Method(const engine::Color& color) {
  EachMaterial(*this, [&](engine::Material& m) { m.SetColor(kAlbedo, color); });
}

void EnemyAI::RestColor() { ChangeColor32Method(engine::Color::white()); }

bool EnemyAI::B_debuffDoing() const {
  return b_freezStart || b_slowStart || b_stunStart || b_burningStart || b_fushiStart || b_du || b_bleedStart;
}

void EnemyAI::RestColorText() {
  // The debuff that is ending must clear its own flag before this call, or the tint stays. With
  // slow and burning both active, the end of burning changes nothing here; the mix drops to 0 once
  // slow has ended too.
  if (B_debuffDoing()) return;
  saveColor = nullptr;
  EachMaterial(*this, [](engine::Material& m) { m.SetFloat(kDetailMix, 0); });
}

// Hides the tint whatever debuffs are running, and leaves saveColor as it was.
void EnemyAI::ForceResetColorText() {
  EachMaterial(*this, [](engine::Material& m) { m.SetFloat(kDetailMix, 0); });
}

// Returns null when no effect was spawned, which includes low-FPS mode, so callers must check the
// result. A life of kLastingLife schedules no despawn.
engine::GameObject* EnemyAI::CreatEffect(const engine::Asset<engine::Template>& effect, float life,
                                         engine::Transform* parent) {
  if (SaveManager::b_fpsIsLow || !effect) return nullptr;
  platform::SpawnPool* pool = platform::PoolManager::Get("battlePool");
  if (!pool) return nullptr;
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  engine::Transform* t = pool->Spawn(effect, at, engine::Quaternion::identity());
  if (!t) return nullptr;
  engine::GameObject* go = t->gameObject();
  bool recorded = false;
  // The pool can hand out an object it has given before, so the list is searched first and holds
  // each object once.
  for (const auto& [kept, pooled] : effectPool) {
    (void)pooled;
    recorded = recorded || kept.get() == go;
  }
  if (!recorded) effectPool.emplace_back(go, true);
  if (parent) {
    // The effect was spawned at the model's world position; under a parent it is then moved to the
    // parent's origin at scale 1. Its rotation is not reset.
    t->SetParent(parent, true);
    t->localScale = engine::Vector3::one();
    t->localPosition = engine::Vector3::zero();
  }
  if (auto* sound = go->GetComponent<EffectAudio>()) sound->GoAudio();
  if (life != kLastingLife) pool->Despawn(t, life);
  return go;
}

// ---- death push ----

void EnemyAI::PushBack(float distance) {
  GameManager* gm = GameManager::gameManager;
  if (!model || !gm) return;
  // Only the model child slides, over 0.2 seconds; the unit's own transform, which the route walk
  // uses, stays put.
  platform::DOLocalMove(model->transform(), gm->GetBehindV3(model.get(), nullptr, distance), kPushSeconds);
}

void EnemyAI::JiTui_Big() { PushBack(kBigPush); }
void EnemyAI::JiTui_Small() { PushBack(kSmallPush); }
