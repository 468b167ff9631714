// Lasting hero zones: membership from the trigger volume, the damage rule and
// the per-type entry and tick effects, and the pull toward the zone's centre.
#include "battle/enemies/EffectSetRangeDamage.h"

#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kMoveStartScale = 0.3f;
constexpr float kMoveDistance = 150;
constexpr float kLiftSlow = 0.03f;
constexpr float kRootSeconds = 0.55f;
constexpr float kLowHpShare = 0.25f;
// Invoke and CancelInvoke must use this same name, or a pending release could not be cancelled.
constexpr const char* kOverForceMove = "OverForceMove";

EnemyAI* EnemyOf(const engine::BoxCollider* box) { return box ? box->GetComponent<EnemyAI>() : nullptr; }
}  // namespace

// ---- arming ----

void EffectSetRangeDamage::SetAreaDamage(float inDamage, float debuffDuration, int typeID, TankAI* tankAI,
                                         float effectLife) {
  // A re-armed pool copy lets the enemies of its last pull go first.
  ReleasePull();
  enemylist.clear();
  _inDamage = inDamage;
  _effectLife = effectLife;
  _debuffDuration = debuffDuration;
  _typeID = typeID;
  // Key, damage and bonuses are copied, so the zone keeps working with the values at arming after
  // the hero reference is dropped.
  _frmChkey = tankAI ? tankAI->chKey : -1;
  _tankAllDmg = tankAI ? tankAI->GetAllDamage() : 0;
  if (tankAI) {
    _upslowDeEnm = tankAI->_upslowDeEnm;
    _upFuShiDeEnm = tankAI->_upFuShiDeEnm;
    _upBleedDeEnm = tankAI->_upBleedDeEnm;
    _upStunDeEnm = tankAI->_upStunDeEnm;
    _upFireDeEnm = tankAI->_upFireDeEnm;
    _uplingGMarkDeEnmP = tankAI->_uplingGMarkDeEnmP;
    _talentBuff_LieShaBN = tankAI->_talentBuff_LieShaBN;
    _talentBuff_ChuanBoGL = tankAI->_talentBuff_ChuanBoGL;
    _floatCiGu = tankAI->_talentBuff_CiGu;
    _haveSlowPer = tankAI->buff_rangeEfToSlow_Per;
  }
  _timr = _timeForceDoing = 0;
  frmTankAI = tankAI;
  if (tankAI && b_move) {
    engine::Transform* t = transform();
    t->SetPosition(tankAI->transform()->position());
    t->localScale = engine::Vector3::one() * kMoveStartScale;
    const engine::Transform* from = tankAI->model ? tankAI->model->transform() : tankAI->transform();
    canMove_endPos = GameManager::ForwardPos(from, kMoveDistance);
    // Tweens left from an earlier use of this pooled copy would compete with the new ones, so they
    // are ended first.
    platform::DOKill(t);
    platform::DOMove(t, canMove_endPos, _moveTime);
    platform::DOScale(t, 1.0f, _moveTime);
  }
  if (tankAI && b_lookAtTank) {
    engine::Vector3 away = transform()->position() - tankAI->transform()->position();
    away.y = 0;
    // A zone standing on the hero has no direction to face and keeps its rotation.
    if (away.sqrMagnitude() > 0) transform()->localRotation = engine::Quaternion::LookRotation(away);
  }
  gameObject()->layer = kZoneLayer;
}

// ---- membership ----

void EffectSetRangeDamage::OnTriggerEnter(engine::Collider* other) {
  if (_typeID < 0 || !other || other->isTrigger || other->gameObject()->layer != BattleSceneBuilder::kLayerEnemy)
    return;
  auto* box = other->GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Ref<engine::BoxCollider> ref(box);
  // Listing an enemy once keeps the entry effects below from repeating while it stays inside;
  // leaving and coming back triggers them again.
  if (std::find(enemylist.begin(), enemylist.end(), ref) != enemylist.end()) return;
  enemylist.push_back(ref);
  EnemyAI* enemy = EnemyOf(box);
  if (!enemy) return;
  // Root, field and pull have no entry effect; they act from FixedUpdate on the list filled here.
  switch (_typeID) {
    case kBurning: enemy->Call_DeBuff_Burning(ZoneDamage(*enemy), _debuffDuration, 0, _frmChkey); break;
    case kLift:
      enemy->SetFlying();
      // Struck before the slow is set, so this zone's own slow does not raise its own hit through
      // _upslowDeEnm. The stun case keeps the same order.
      Strike(*enemy);
      enemy->SetSlow(kLiftSlow, 1, false);
      break;
    case kStun:
      Strike(*enemy);
      enemy->SetSlow(EnemyAI::kStun, _effectLife, false);
      if (_floatCiGu > 0) enemy->Call_DeBuff_TimeSetDamage(_floatCiGu * _tankAllDmg, _effectLife, _frmChkey);
      break;
    default: break;
  }
}

// Leaving ends membership only: an enemy already being pulled stays in list_inforceMove until
// OverForceMove lets it go.
void EffectSetRangeDamage::OnTriggerExit(engine::Collider* other) {
  auto* box = other ? other->GetComponent<engine::BoxCollider>() : nullptr;
  if (!box) return;
  const auto it = std::find(enemylist.begin(), enemylist.end(), engine::Ref<engine::BoxCollider>(box));
  if (it != enemylist.end()) enemylist.erase(it);
}

// ---- damage ----

float EffectSetRangeDamage::ZoneDamage(const EnemyAI& e) const {
  // Bonuses add up before armour: 0.2 for slow and 0.3 for stun turn 100 into 150, not 156.
  // Bleeding and b_du share one bonus, counted once.
  float x = 0;
  if (e.b_slowStart) x += _upslowDeEnm;
  if (e.b_fushiStart) x += _upFuShiDeEnm;
  if (e.b_bleedStart || e.b_du) x += _upBleedDeEnm;
  if (e.b_stunStart) x += _upStunDeEnm;
  if (e.b_burningStart) x += _upFireDeEnm;
  if (e.b_lingGMarkStart) x += e._upLingGMarkUpDmg;
  if (e._allhp > 0 && e._hp / e._allhp <= kLowHpShare) x += _talentBuff_LieShaBN;
  return TankAI::GetCutHuJiaDmg(_inDamage * (1 + x), e._defenYS);
}

// The first hit is credited to the hero object and drops the reference; later hits, or all of them
// if the hero is already gone, go by key.
void EffectSetRangeDamage::Strike(EnemyAI& enemy) {
  const float d = ZoneDamage(enemy);
  if (TankAI* hero = frmTankAI.get()) {
    frmTankAI = nullptr;
    enemy.SetDamage(d, hero, "normal", false);
    return;
  }
  enemy.SetDamage_chKey(d, _frmChkey, false, false);
}

// ---- ticks ----

void EffectSetRangeDamage::FixedUpdate() {
  if (_typeID < 0) return;
  std::erase_if(enemylist, [](const engine::Ref<engine::BoxCollider>& b) { return !b; });
  // An empty zone does not advance its timer, so a partly elapsed tick carries over to the next
  // enemy that enters.
  if (enemylist.empty()) return;
  _timr += GameManager::FixedGameStep();
  if (forceMoveMeStart) _timeForceDoing += GameManager::FixedGameStep();
  if (_typeID == kRoot && _timr >= kRootTick) {
    _timr = 0;
    for (const auto& box : std::vector(enemylist))
      if (EnemyAI* e = EnemyOf(box.get())) e->Call_Debuff_DoNotMove(kRootSeconds);
  } else if (_typeID == kField && _timr >= kFieldTick) {
    _timr = 0;
    // Loops over a copy, because a strike may lead to changes in enemylist; the check below then
    // skips enemies that were destroyed or switched off meanwhile.
    for (const auto& box : std::vector(enemylist)) {
      EnemyAI* e = EnemyOf(box.get());
      if (!e || !e->gameObject()->activeInHierarchy()) continue;
      // Damage comes before the slow and the mark, so a tick does not profit from what it applies
      // itself. A _haveSlowPer of 0.3 passes 0.7.
      Strike(*e);
      if (_haveSlowPer > 0) e->SetSlow(1 - _haveSlowPer, 1, false);
      if (_uplingGMarkDeEnmP > 0) e->Call_DeBuff_LingGuang(_uplingGMarkDeEnmP, 1);
    }
  } else if (_typeID == kPull && _timr >= kPullTick) {
    _timr = 0;
    PullTick();
  }
}

void EffectSetRangeDamage::PullTick() {
  if (!forceMoveMeStart) {
    forceMoveMeStart = true;
    Invoke(kOverForceMove, [this] { OverForceMove(); }, kPullSeconds * GameManager::orginTimeScale);
  }
  // Latecomers get only the time that remains, so the moves are timed to end together: 1.5 seconds
  // into the pull, 4.5 of the 6 are left.
  const float left = std::max(0.0f, kPullSeconds - _timeForceDoing) * GameManager::orginTimeScale;
  for (const auto& box : enemylist) {
    if (!box || std::find(list_inforceMove.begin(), list_inforceMove.end(), box) != list_inforceMove.end()) continue;
    if (EnemyAI* e = EnemyOf(box.get())) {
      e->stopMove = true;
      platform::DOMove(e->transform(), transform()->position(), left);
    }
    // Listed even without an EnemyAI, so the box is not examined again and a running move is not
    // restarted at the next tick.
    list_inforceMove.push_back(box);
  }
}

// Shared by the timer and ReleasePull. Destroyed enemies are just dropped; for the others the move
// is ended before CheckHaveAtkTarget runs. With the state reset, a zone still active can start a
// new pull.
void EffectSetRangeDamage::OverForceMove() {
  while (!list_inforceMove.empty()) {
    const engine::Ref<engine::BoxCollider> box = list_inforceMove.front();
    list_inforceMove.pop_front();
    if (EnemyAI* e = EnemyOf(box.get())) {
      platform::DOKill(e->transform());
      e->CheckHaveAtkTarget();
    }
  }
  forceMoveMeStart = false;
  _timeForceDoing = 0;
}

void EffectSetRangeDamage::ReleasePull() {
  // Cancelled first, or the old timer could cut short the pull of the next use.
  CancelInvoke(kOverForceMove);
  if (forceMoveMeStart || !list_inforceMove.empty()) OverForceMove();
}

// Back to the pool: enemies still pulled must not stay stopped for good.
void EffectSetRangeDamage::OnDisable() { ReleasePull(); }
