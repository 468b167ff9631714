// Damage a hero deals: the raw damage of a shot, electric and thermal extras,
// the final damage of a hit through the enemy's state, armour and reductions,
// and the two direct strikes on every enemy in range.
#include <algorithm>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "ui/LG.h"

namespace {

// At least 5% of the damage stays unconverted.
constexpr float kMaxConversion = 0.95f;
// Penetration leaves at least 5% of the defence standing: 0.3 keeps 70% of it, 0.98 keeps 5%.
constexpr float kMinDefenceShare = 0.05f;

// Hits on the hero layer deal nothing.
EnemyAI* EnemyOfTarget(const engine::Collider* c) {
  if (!c || c->gameObject()->layer == BattleSceneBuilder::kLayerTank) return nullptr;
  return TankAI::EnemyOfCollider(c);
}

// The stronger base picks the kind, a tie going to wl; the flat adds play no part in the choice.
// With wl 100, ys 80, an add of 10 and bonuses of 0.2 and 0.1, the result is 110 * 1.3 = 143.
float AllDamageOf(float wl, float ys, const TankAI& t) {
  if (wl >= ys) return (wl + t._damageWLAdd) * (t._upDamageWLP + 1 + t._upDamageP);
  return (ys + t._damageYSAdd) * (t._upDamageYSP + 1 + t._upDamageP);
}

}  // namespace

float TankAI::GetAllDamage() const { return AllDamageOf(_damageWL, _damageYS, *this); }

float TankAI::GetAllDamage_B() const { return AllDamageOf(b_damageWL, b_damageYS, *this); }

void TankAI::SetSpecialDamage(engine::BoxCollider* target, float _allDmg) {
  if (EnemyAI* enemy = EnemyOfTarget(target)) AddUpSpecialDmg(_allDmg, enemy);
}

void TankAI::AddUpSpecialDmg(float _inDamage, EnemyAI* enemy) {
  // At most one branch below writes its field, so both are cleared first; otherwise an extra from
  // an earlier shot would ride along. Electric wins when both are set.
  _damageGo_dianCi = _damageGo_reNeng = 0;
  if (_dianCi_AddTo > 0) {
    // An AddTo of 0.2 on 1000 damage with an Up of 0.5 gives 300; a defence of 0.3 less 0.1
    // penetration leaves 240.
    const float d = _dianCi_AddTo * _inDamage * (_dianCi_Up + 1);
    _damageGo_dianCi = GetCutSpecalDefenAndPenetP(d, enemy->_defenDianCiP, _dianCi_penetP);
  } else if (_reNeng_AddTo > 0) {
    const float d = _reNeng_AddTo * _inDamage * (_reNeng_Up + 1);
    _damageGo_reNeng = GetCutSpecalDefenAndPenetP(d, enemy->_defenReNengP, _reNeng_penetP);
  }
}

float TankAI::GetCutSpecalDefenAndPenetP(float _damage, float _enemyDefenP, float _penetP) {
  // Defence can block at most 75%. Penetration beyond it raises the damage, up to double at -1.
  const float r = std::clamp(_enemyDefenP - _penetP, -1.0f, 0.75f);
  return (1 - r) * _damage;
}

float TankAI::GetDamage(engine::BoxCollider* target, const BulletPayload& shot) {
  // A heal needs no enemy, so it returns before the target is looked at.
  if (shot.b_isHeal) return shot.b_damageYS * (_upDamageP + 1 + _upDamageYSP);
  EnemyAI* enemy = EnemyOfTarget(target);
  if (!enemy) return 0;
  float a = _userSkillDmgUp, f = 0;
  if (enemy->b_slowStart) {
    a += _upslowDeEnm;
    f = static_cast<float>(buff_stunAddDmg);
  }
  if (enemy->b_fushiStart) a += _upFuShiDeEnm;
  if (enemy->b_bleedStart) a += _upBleedDeEnm;
  if (enemy->b_du) a += _upBleedDeEnm;
  if (enemy->b_stunStart) a += _upStunDeEnm;
  if (enemy->b_burningStart) a += _upFireDeEnm;
  if (enemy->b_lingGMarkStart) a += enemy->_upLingGMarkUpDmg;
  // An enemy without maximum hp has no share.
  const float s = enemy->_allhp > 0 ? enemy->_hp / enemy->_allhp : 0;
  // The thresholds stack: at 20% hp both this bonus and the next apply.
  if (s <= 0.5f) a += _talentBuff_LieShaBN;
  if (s <= 0.3f) a += _talentBuff_AnShaF1;
  if (enemy->runMode == RunMode::Fly) {
    // A side effect of computing the damage: a flying enemy also receives this debuff.
    if (_devBuff_Daibu > 0) enemy->Call_DeBuff_BuSha(_devBuff_Daibu);
  } else if (enemy->runMode == RunMode::LongGround) {
    a += _fashiKlier_addDmg;
  }
  if (s >= 0.75f && (_talentBuff_XianFa > 0 || _buff_xianFa > 0)) a += _talentBuff_XianFa + _buff_xianFa;

  const bool wl = shot.b_damageWL >= shot.b_damageYS;
  const float b = wl ? shot.b_damageWL : shot.b_damageYS;
  const float u = wl ? _upDamageWLP : _upDamageYSP;
  // The bonuses are summed, not multiplied: a base of 100 plus 10, with 0.2, 0.1 and 0.1, gives
  // 110 * 1.4 = 154.
  const float in = (f + b) * (a + (u + 1 + _upDamageP) + GameManager::_allTankDamageUp + GameManager::_frmAutoBattleAtkUp);
  const float m = DamageConversion(in);
  const float D = wl ? std::max(kMinDefenceShare, 1 - _pojiaWLP) * enemy->TrueDefen(true)
                     : std::max(kMinDefenceShare, 1 - _pojiaYSP) * enemy->TrueDefen(false);
  const float h = GetCutHuJiaDmg(m, D) * (1 - (wl ? enemy->_defenWLPer : enemy->_defenYSPer));
  // Keeps the damage before conversion and armour, while the return value is what is left after
  // both.
  _damageGo_zhenshi = in;
  return std::max(0.0f, h);
}

// Moves a share of the damage into the electric or thermal field and returns the rest: 0.3 of 200
// stores 60 and returns 140. Electric goes first and excludes thermal. The cap is written back to
// the hero's field.
float TankAI::DamageConversion(float _inDamage) {
  if (_dianCi_Conver > 0) {
    _dianCi_Conver = std::min(_dianCi_Conver, kMaxConversion);
    const float c = _dianCi_Conver * _inDamage;
    _damageGo_dianCi = c;
    return _inDamage - c;
  }
  if (_reNeng_Conver > 0) {
    _reNeng_Conver = std::min(_reNeng_Conver, kMaxConversion);
    const float c = _reNeng_Conver * _inDamage;
    _damageGo_reNeng = c;
    return _inDamage - c;
  }
  return _inDamage;
}

float TankAI::GetCutHuJiaDmg(float _myDamage, float _enemyDefen) {
  const float sum = _myDamage * 1.5f + _enemyDefen;
  // No damage against no defence is the floor, not 0/0.
  if (sum <= 0) return 1;
  // Defence weighs against one and a half times the damage: 100 against 50 gives 1 - 50 / 200, so
  // 75 gets through.
  return std::max(1.0f, (1 - _enemyDefen / sum) * _myDamage);
}

void TankAI::HitRangeEnemy(float _damage) {
  // Works on a copy because a strike may change the list of enemies in range.
  const BoxList targets = enemylist;
  for (const auto& box : targets) {
    EnemyAI* enemy = EnemyOfTarget(box.get());
    if (!enemy) continue;
    // Without a positive damage, the hero's raw damage times _buff_backAtk is used.
    const float hit = _damage > 0 ? _damage : GetAllDamage() * _buff_backAtk;
    const float cut = GetCutHuJiaDmg(hit, enemy->TrueDefen(_damageWL >= _damageYS));
    enemy->SetDamage(cut, nullptr, "normal", false);
  }
}

void TankAI::RangeAtkEnemy_TrueDmg(float _damage) {
  TextAniTalent(LG::St("L_Talent_14"));
  const BoxList targets = enemylist;
  // Skips the armour formula but keeps its floor of 1.
  for (const auto& box : targets)
    if (EnemyAI* enemy = EnemyOfTarget(box.get())) enemy->SetDamage_chKey(std::max(_damage, 1.0f), chKey, false, false);
}
