// The unit's attack cycle: the timer, the attack decision, the shot frame, the
// choice of targets and the volley, and the checks that end an attack.
#include <string>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "state/SaveManager.h"

namespace {
// Share of _range that GetRangeTarget searches when its caller passes no radius of its own.
constexpr float kRadiusShare = 0.65f;
// Handed over as a fixed radius, so the blast reaches equally far whatever the unit's _range is.
constexpr float kBlastRadius = 8;
constexpr float kBlastEffectLife = 0.8f;
// The blast never misses.
constexpr float kBlastHitRate = 2;
constexpr float kAtkFlashLife = 0.5f;
constexpr float kSectorAngle = 120;
// Multiplies _range for the sector test only: a _range of 3 lets the sector reach 30.
constexpr float kSectorRangeFactor = 10;
constexpr int kShotSpeed = 30;
// Projectile attack kinds and flight kinds.
constexpr int kHitsOne = 2, kAreaBlast = 1;
constexpr int kAimed = 0, kArc = 1;

}  // namespace

// ---- timer and decision ----

float EnemyAI::RateCut() {
  // Only the upper end is held: a negative cut passes through and lengthens the interval.
  if (_upRatetimeP < kMaxRateCut) return _upRatetimeP;
  // The warning is written once per component, since this runs on every timer step.
  if (!rateCutLogged_) {
    rateCutLogged_ = true;
    engine::Debug::LogWarning(gameObject()->name() + ": attack interval cut " + std::to_string(_upRatetimeP) +
                              " held at " + std::to_string(kMaxRateCut));
  }
  return kMaxRateCut;
}

// Adds one physics step per call and attacks when the shortened interval is reached: with
// _ratetime 2 and a cut of 0.5 the threshold is 1 second.
void EnemyAI::RateTimeToAttack() {
  _timer += engine::Time::fixedDeltaTime();
  if (_timer < _ratetime * (1 - RateCut())) return;
  // Reset before the checks, so an attack refused for a dead target or a stop debuff waits a whole
  // interval again.
  _timer = 0;
  if (CheckTargetDead() || HaveStopDeBuff()) return;
  // From here TargetList() yields listTank itself, so the checks and the turn toward the target
  // follow the live engagement list.
  targetIsTankList_ = true;
  Atk();
}

// True means no attack this time. The call also trims listTank, at most one front entry for a lost
// or hidden hero, so the next hero in line is considered at the next interval.
bool EnemyAI::CheckTargetDead() {
  if (listTank.empty()) return true;
  if (!listTank.front()) {
    // A hero gone from the field without leaving the list: drop it, or the
    // unit would stand at its place for good.
    listTank.erase(listTank.begin());
    return true;
  }
  TankAI* hero = HeroOf(listTank.front().get());
  if (!hero) return true;
  if (hero->b_iAmHideTank) {
    listTank.erase(listTank.begin());
    return true;
  }
  // A dead front hero ends the whole engagement: the list is emptied, not just its front, and the
  // unit walks on.
  if (hero->DeadHp()) {
    listTank.clear();
    ToMove();
    return true;
  }
  return false;
}

void EnemyAI::Atk() {
  // For this death type the attack is the blast itself, followed by a plain death with no killer
  // hero; no skill roll or animation takes place.
  if (_deadTypeID == kSuicideDeadType) {
    BoomMe();
    Dead(nullptr);
    return;
  }
  const float v = engine::Random::value();
  if (model) saveQuaternion = model->transform()->localRotation;
  // The list is checked again before anything is played; on failure the unit has already been told
  // to move or is stunned.
  if (CheckEnemyListError()) return;
  if (v <= _skillPercent)
    CastSkill();
  else
    NormalAttack();
  // The attack animation speeds up as the interval shrinks.
  if (animator) animator->SetFloat("CSpeed", 1 / (1 - RateCut()));
}

void EnemyAI::CastSkill() {
  LookAtTarget();
  ResetTriggerAll();
  Play_Audio(skillAudio.get());
  // With the flag set the cast goes through the animator; otherwise the skill is triggered
  // directly, without waiting for an animation.
  if (b_offOptimizeObj) {
    if (animator) animator->SetTrigger("Skill1");
  } else {
    TriggerSkillNoAction();
  }
}

void EnemyAI::NormalAttack() {
  BossWudiToFalse();
  Play_Audio(atkAudio.get());
  LookAtTarget();
  // Clears triggers still pending, such as Run or Idle, so that they cannot fire after the attack
  // trigger set next.
  ResetTriggerAll();
  if (animator) animator->SetTrigger("Atk");
}

void EnemyAI::LookAtTarget() {
  const ColliderList& list = TargetList();
  if (!hpSlider || _hp <= 0 || list.empty() || !list.front()) return;
  ApplyModelRotation(list.front()->transform()->position());
}

void EnemyAI::BoomMe() {
  const float d = _damageYS * _deadSkillFloat;
  // Zeroed before damage is dealt, so code that checks _hp during the blast already sees a dead
  // unit.
  _hp = 0;
  // A copy, because GetRangeTarget returns the shared listGetRange, which another call during the
  // damage loop would overwrite.
  const ColliderList heroes = GetRangeTarget(false, 1, kBlastRadius);
  CreatEffect("Effect/EF_ready_zibaoM", kBlastEffectLife, transform()->position(), true);
  for (const auto& c : heroes)
    if (TankAI* hero = HeroOf(c.get())) hero->SetDamage(d, false, kBlastHitRate, false);
}

// ---- shot frame and volley ----

void EnemyAI::Fire() {
  // The hero may have died or left between the attack trigger and this frame; then no shot is
  // made.
  if (CheckEnemyListError()) return;
  if (atkID() == 1) SetTargetAndShoot();
}

// Sets stop only when no target was found and CheckHaveAtkTarget has already chosen the unit's
// next state. The distance cases can still return null with stop false, so callers must accept a
// null choice.
engine::BoxCollider* EnemyAI::ChooseTarget(const ColliderList& list, bool& stop) {
  stop = false;
  const GameManager* gm = GameManager::gameManager;
  engine::BoxCollider* first = list.empty() ? nullptr : list.front().get();
  switch (atkTarget) {
    case Target::nearDisEnemy:
      if (gm) return gm->GetNearDisTarget(list);
      return first;
    case Target::longDisEnemy:
      if (list.empty()) break;
      if (gm) return gm->GetLongDisTarget(list);
      return first;
    case Target::firstEnemy:
      if (first) return first;
      engine::Debug::LogError("找不到目标，请检查：target是否应该选择Me,而不是oneEnemy");
      break;
    default:
      if (first) return first;
      break;
  }
  CheckHaveAtkTarget();
  stop = true;
  return nullptr;
}

// Appends to shootList in most modes, so the caller must clear it first. False means the volley
// cannot be made and the unit's state must be decided anew; true can still leave the list empty.
bool EnemyAI::FillVolley(const ColliderList& list, engine::BoxCollider* chosen, int& k, int& m) {
  k = kHitsOne;
  m = kAimed;
  switch (atkMode) {
    case AttackMode::myRange:
      if (list.empty()) return false;
      for (const auto& c : list)
        if (c) shootList.push_back(c);
      return true;
    case AttackMode::targetRange:
      // One arcing projectile goes to the chosen hero; the area kind is carried by the projectile,
      // not by extra entries here.
      k = kAreaBlast;
      m = kArc;
      if (chosen) shootList.emplace_back(chosen);
      return true;
    case AttackMode::inLine: {
      if (!GameManager::gameManager) return false;
      shootList = GameManager::gameManager->GetLineRangeEnemy(list, transform(), "Tank");
      return !shootList.empty();
    }
    case AttackMode::sectorRange:
      for (const auto& c : list)
        if (c && GameManager::SectorAttack(c->transform(), transform(), kSectorAngle, _range * kSectorRangeFactor))
          shootList.push_back(c);
      return true;
    default:
      if (chosen) shootList.emplace_back(chosen);
      return true;
  }
}

void EnemyAI::SetTargetAndShoot() {
  // A snapshot, so that choosing the target and filling the volley work on the same heroes even if
  // listTank changes meanwhile.
  const ColliderList list = listTank;
  shootList.clear();
  bool stop = false;
  engine::BoxCollider* chosen = ChooseTarget(list, stop);
  if (stop) return;
  int k = kHitsOne, m = kAimed;
  if (!FillVolley(list, chosen, k, m)) {
    CheckHaveAtkTarget();
    return;
  }
  if (atkEffect) StartCoroutine(SelfEffect(kAtkFlashLife));
  // Copied so that spawning projectiles cannot disturb the loop by changing the member list.
  const ColliderList volley = shootList;
  for (const auto& c : volley)
    if (c) SetDataToBullet(m, k, kShotSpeed, c.get());
}

void EnemyAI::SetDataToBullet(int _moveID, int _bulletAtkID, int _speed, engine::BoxCollider* targetBox) {
  if (!targetBox) return;
  TankAI* hero = HeroOf(targetBox);
  if (!hero || !bullet) return;
  const engine::Vector3 start = bulletStartPositon ? bulletStartPositon->position() : transform()->position();
  engine::GameObject* go = engine::Templates::Instantiate(bullet, start, engine::Quaternion::identity());
  if (!go) return;
  auto* shot = go->GetComponent<BulletAI>();
  if (!shot) {
    engine::Debug::LogError(gameObject()->name() + ": projectile " + bullet->name + " has no BulletAI");
    // The instance already exists at this point and would stay in the scene without anything to
    // drive it.
    engine::Object::Destroy(go);
    return;
  }
  shot->moveID = _moveID;
  shot->atkID = _bulletAtkID;
  shot->_speed = static_cast<float>(_speed);
  // Damage is passed before the hero's defence is applied; the unit itself goes along as the
  // shooter.
  shot->SetTarget(targetBox, GetAllDamage(), _hitRate + _upHitRateP, this);
}

engine::Routine EnemyAI::SelfEffect(float waitTime) {
  if (SaveManager::b_fpsIsLow || !atkEffect) co_return;
  // Switching off first makes the activation take effect even if the flash is still showing from
  // the previous shot.
  atkEffect->gameObject()->SetActive(false);
  atkEffect->gameObject()->SetActive(true);
  co_await engine::WaitForSeconds(waitTime);
  // Tested again because the effect may have gone during the wait.
  if (atkEffect) atkEffect->gameObject()->SetActive(false);
}

float EnemyAI::GetAllDamage() const {
  return zhuDamage == ZhuDamage::YuanSu || zhuDamage == ZhuDamage::All ? _damageYS : _damageWL;
}

// Raises the hero's matching defence by its bonus share before the cut: defence 100 with a share
// of 0.2 counts as 120. A body without a hero gives 0.
float EnemyAI::GetDamage(const engine::BoxCollider* targetBox) const {
  const TankAI* h = HeroOf(targetBox);
  if (!h) return 0;
  if (zhuDamage == ZhuDamage::YuanSu || zhuDamage == ZhuDamage::All)
    return TankAI::GetCutHuJiaDmg(_damageYS, h->_defenYS * (1 + h->_upDefenYSP));
  return TankAI::GetCutHuJiaDmg(_damageWL, h->_defenWL * (1 + h->_upDefenWLP));
}

// ---- ends and interruptions ----

bool EnemyAI::CheckEnemyListError() {
  // A stunned unit reports an error without being told to move, unlike one that has no live
  // target.
  if (b_stunStart) return true;
  const ColliderList& list = TargetList();
  if (!list.empty() && list.front()) {
    const TankAI* hero = HeroOf(list.front().get());
    if (hero && hero->_hp > 0) return false;
  }
  ToMove();
  return true;
}

// Settles the state when an attack cannot go on: dead, walking again at its saved speed, or idle
// with the attack kept running. A stunned unit also takes the walking branch.
void EnemyAI::CheckHaveAtkTarget() {
  if (_hp <= 0) {
    if (animator) animator->SetTrigger("Dead");
    return;
  }
  if (CheckEnemyListError()) {
    _speed = _saveSpeed;
    if (animator) animator->SetTrigger("Run");
    stopMove = false;
    return;
  }
  if (animator) animator->SetTrigger("Idle");
  startAttack = true;
}

void EnemyAI::StopMoveAndAtk() {
  stopMove = true;
  startAttack = false;
  ResetTriggerAll();
}

void EnemyAI::ResetTriggerAll() {
  if (animator) animator->ResetAllTriggers();
}

void EnemyAI::ResetGetPont() {
  if (!enmyPointTsSave) return;
  enmyPointTsSave->localPosition = enmyPointVector3Save;
  // Forgetting the place makes a second call harmless; it would otherwise overwrite a position set
  // since.
  enmyPointTsSave = nullptr;
}

// The radius is _setRange if positive, else the share of _range, times _rangeUP: _range 10 with
// _rangeUP 1.2 gives 10 * 0.65 * 1.2 = 7.8. The next call overwrites the result, so copy it to
// keep it.
const EnemyAI::ColliderList& EnemyAI::GetRangeTarget(bool b_partner, float _rangeUP, float _setRange) {
  listGetRange.clear();
  const float r = _setRange > 0 ? _setRange : _range * kRadiusShare;
  const int layer = b_partner ? BattleSceneBuilder::kLayerEnemy : BattleSceneBuilder::kLayerTank;
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), r * _rangeUP)) {
    // Trigger volumes are skipped, so only solid bodies on the wanted layer count.
    if (c->gameObject()->layer != layer || c->isTrigger) continue;
    auto* box = c->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    bool listed = false;
    for (const auto& e : listGetRange) listed = listed || e.get() == box;
    if (!listed) listGetRange.emplace_back(box);
  }
  return listGetRange;
}
