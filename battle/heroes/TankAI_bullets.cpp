// Bullets of a hero's shot: one fresh bullet per target, loaded with the shot's
// payload, and the sound and effects at the shot and at the landing.
#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EffectSetRangeDamage.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
constexpr float kThunderFloat = 100;
constexpr float kThunderHeal = 0.1f;
}  // namespace

// Creates the bullet, copies the shot's state into it and hands it to its target last, since
// SetTarget passes on the finished damage figures. Bonuses are summed now, so a buff that ends
// while the bullet flies does not change these copied values.
void TankAI::SetDataToBullet(int _moveID, int _bulletAtkID, int _triggerID, engine::BoxCollider* target, int typeID) {
  const engine::Asset<engine::Template>& tmpl = typeID == 3 ? bulletEmpty : bullet;
  if (!tmpl) {
    engine::Debug::LogError("bullet == null");
    return;
  }
  // Without a muzzle point the bullet starts at the hero's own position.
  const engine::Vector3 at = bulletStartPositon ? bulletStartPositon->position() : transform()->position();
  engine::GameObject* go = engine::Templates::Instantiate(tmpl, at, engine::Quaternion::identity());
  BulletAI* b = go ? go->GetComponent<BulletAI>() : nullptr;
  if (!b) {
    engine::Debug::LogError("bullet == null");
    // An instance without BulletAI cannot be steered to a target, so it is removed rather than
    // left in the scene.
    if (go) engine::Object::Destroy(go);
    return;
  }
  b->moveID = _moveID;
  b->typeID = typeID;
  b->atkID = _bulletAtkID;
  b->in_triggerID = _triggerID;
  b->re_pID1 = re_pID1;
  b->re_pID2 = re_pID2;
  b->re_pID3 = re_pID3;
  b->re_debuffObject = re_debuffObject;
  b->re_debuffLife = re_debuffLife;

  b->_crit = _crit + _crit_Get;
  b->_critDamageP = _critDamageP + _critDamageP_Get + _critDamageP_wzyx;
  b->_hitRate = _hitRate * (1 + _upHitRateP);
  b->_slowtime = _slowTime * (1 + _talentBuff_LianDaiSf);
  b->_devBuff_MaiChongF1 = _devBuff_MaiChongF1 * NextAtkTime();
  b->_runSpeedUp = buff_Bullet_SpeedUp;
  // Copied only when positive; otherwise the bullet keeps the value it was created with.
  if (_buff_slientEny > 0) b->_buff_slientEny = _buff_slientEny;
  if (_buff_downHeal > 0) b->_buff_downHeal = _buff_downHeal;
  // Overrides the normal thunder values and heals the hero by a tenth of the maximum hp for each
  // bullet: 200 at 2000 hp.
  if (thunderMaxTrue) {
    b->thunderTrue = true;
    b->_thunderFloat = kThunderFloat;
    SetHeal(AllHp() * kThunderHeal);
  } else {
    b->thunderTrue = thunderTrue;
    b->_thunderFloat = _thunderFloat;
  }
  // Copies the whole shared base in one assignment, so a field added to BulletPayload travels
  // along by itself. It runs after the single assignments, so a payload field set up there would
  // be overwritten here.
  static_cast<BulletPayload&>(*b) = static_cast<const BulletPayload&>(*this);

  if (!target) {
    engine::Object::Destroy(go);
    return;
  }
  // The order matters: SetSpecialDamage derives the electric or thermal extra from this raw
  // damage, and SetTarget then reads all three results.
  _damageGo_zhenshi = GetAllDamage_B();
  SetSpecialDamage(target, _damageGo_zhenshi);
  b->SetTarget(target, _damageGo_zhenshi, _damageGo_dianCi, _damageGo_reNeng, this);
}

void TankAI::Play_ReadyHitAudio() {
  if (readyHitAudio && AudioControl::me) AudioControl::me->GoAuodio(readyHitAudio.get());
}

void TankAI::CallSelfEffect() {
  if (!selfEffect) return;
  // Ends the previous run first, so that two self effects do not overlap.
  StopCoroutine(corot_selfEffect);
  corot_selfEffect = StartCoroutine(SelfEffect());
}

void TankAI::CallReadyEffect(int id) {
  if (id == 0) return;
  const engine::Asset<engine::Template> effect = GetTriggerReadyEffect(id);
  if (!effect) return;
  const float life = GetTriggerReadyEffectlife(id);
  // A life of 0 counts as not filled in: the effect is reported and not played.
  if (life == 0) {
    engine::Debug::LogError(effect->name + " _getTriggerID = " + std::to_string(id) + ",该readyEffect没有填写持续时间，请检查");
    return;
  }
  if (!readyEfPosition) {
    engine::Debug::LogError("该角色readyEffect挂点为空，请挂接");
    return;
  }
  engine::GameObject* go = GameManager::InstantiatePool(poolDic, poolGetID, effect, readyEfPosition->position(), nullptr);
  if (!go) return;
  // The pool call takes only a position, so the rotation is set afterwards.
  go->transform()->SetRotation(readyEfPosition->rotation());
  Play_ObjAudio(go);
  // The delay is scaled by the original time scale: a life of 2 at a scale of 1.5 gives 3.
  GameManager::ReturnPool(go, life * GameManager::orginTimeScale);
}

void TankAI::CallWeaReadyEffect() {
  if (!b_haveWeReadyEF) return;
  if (b_weEfNeedParent) {
    // A parented effect hangs on the weapon point and has its local transform reset. Otherwise it
    // hangs on the model, or on the hero without one, and takes the hero's rotation and a fixed
    // scale.
    engine::GameObject* go = CreatEffect(weaReadyEffect, 1, weaEFPoint.get());
    if (!go) return;
    go->transform()->localScale = engine::Vector3::one();
    go->transform()->localPosition = engine::Vector3::zero();
    go->transform()->localRotation = engine::Quaternion::Euler(1, 1, 1);
    return;
  }
  engine::GameObject* go = CreatEffect(weaReadyEffect, 1, model ? model->transform() : transform());
  if (!go) return;
  go->transform()->localRotation = transform()->localRotation;
  go->transform()->localScale = engine::Vector3(5, 5, 5);
}

// Plays one landing effect at most, then removes the bullet. The trigger's own effect goes first,
// as an area effect if it can be one; the normal hit effect is used only when the trigger has
// none, and is skipped at low frame rates.
void TankAI::DestroyBullet(int triggerID, const engine::Asset<engine::Template>& hitNormalEffect,
                           const engine::Vector3& hitPos, BulletAI* bulletAI, float trailLife) {
  // The bullet may be null: the effect still plays and there is just nothing to destroy.
  engine::GameObject* bulletGo = bulletAI ? bulletAI->gameObject() : nullptr;
  const engine::Asset<engine::Template> hit = GetTriggerHitEffect(triggerID);
  if (hit) {
    effectLife = GetTriggerHitEffectlife(triggerID);
    if (effectLife <= 0) engine::Debug::LogError("该特效没填持续时间，这会导致播不出来");
    platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
    // An area hit effect is a "battlePool" instance that carries EffectSetRangeDamage.
    engine::Transform* t = b_haveRangeEffect && pool ? pool->Spawn(hit, hitPos, engine::Quaternion::identity()) : nullptr;
    // Only an instance that carries this component can deal area damage; anything else falls
    // through to the plain effect.
    auto* area = t ? t->GetComponent<EffectSetRangeDamage>() : nullptr;
    if (area) {
      Play_ObjAudio(t->gameObject());
      ObjLookAtTank(t->gameObject());
      area->SetAreaDamage(debuff_areaDamage, debuff_areaDamage_duration, rangeTypeID, this, effectLife);
      pool->Despawn(t, effectLife * GameManager::orginTimeScale);
      // The area branch removes the bullet at once; the other branches leave it for trailLife so
      // the trail can fade.
      if (bulletGo) engine::Object::Destroy(bulletGo);
      return;
    }
    // The trial instance goes back to its pool before the same effect is played from the hero's
    // own pool.
    if (t) pool->Despawn(t);
    if (engine::GameObject* go = GameManager::InstantiatePool(poolDic, poolGetID, hit, hitPos, nullptr)) {
      Play_ObjAudio(go);
      ObjLookAtTank(go);
      GameManager::ReturnPool(go, effectLife * GameManager::orginTimeScale);
    }
  } else if (hitNormalEffect && !SaveManager::b_fpsIsLow) {
    // Without a bullet to ask, the effect stays for 1.
    const float hitLife = bulletAI ? bulletAI->_hitLife : 1;
    if (engine::GameObject* go = GameManager::InstantiatePool(poolDic, poolGetID, hitNormalEffect, hitPos, nullptr)) {
      ObjLookAtTank(go);
      Play_ObjAudio(go);
      GameManager::ReturnPool(go, hitLife * GameManager::orginTimeScale);
    }
  }
  if (bulletGo) engine::Object::Destroy(bulletGo, trailLife * GameManager::orginTimeScale);
}

// Id 0 means no trigger and gives no effect. An id matching neither of the first two is taken as
// the third.
engine::Asset<engine::Template> TankAI::GetTriggerHitEffect(int id) const {
  if (id == 0) return {};
  if (id == _triggerID1) return t1_hitEffect;
  if (id == _triggerID2) return t2_hitEffect;
  return t3_hitEffect;
}

// Has no case for id 0: DestroyBullet asks only after GetTriggerHitEffect has returned an effect.
// The order of tests has to match that method, or an effect would get another's life.
float TankAI::GetTriggerHitEffectlife(int id) const {
  if (id == _triggerID1) return t1_hitEfLife;
  if (id == _triggerID2) return t2_hitEfLife;
  return t3_hitEfLife;
}

engine::Asset<engine::Template> TankAI::GetTriggerReadyEffect(int id) const {
  if (id == 0) return {};
  if (id == _triggerID1) return t1_rdyEffect;
  if (id == _triggerID2) return t2_rdyEffect;
  return t3_rdyEffect;
}

// CallReadyEffect has already turned away id 0; the tests follow the same order as
// GetTriggerReadyEffect.
float TankAI::GetTriggerReadyEffectlife(int id) const {
  if (id == _triggerID1) return t1_rdyEfLife;
  if (id == _triggerID2) return t2_rdyEfLife;
  return t3_rdyEfLife;
}
