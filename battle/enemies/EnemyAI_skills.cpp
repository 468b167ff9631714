// An enemy's skills: installation from its skill rows, the halo and timed-skill
// clocks, casts and their effects, the low-hp and death skills, minions and the
// short invincibility of a casting boss.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/EnemyOpenEBase.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Selectable.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
constexpr float kHaloRangeUp = 1.5f;
constexpr float kStunRangeUp = 3;
constexpr float kUpDamageRangeUp = 1.5f;
constexpr float kCastEffectLife = 1;
constexpr float kNoActionCastSeconds = 0.1f;
// Halo poison never misses.
constexpr float kHaloHitRate = 2;
constexpr float kDeathBlindRadius = 7;
constexpr float kDeathBlindLife = 4;
constexpr float kDeathBlindSeconds = 6;
constexpr float kHaloBlindSeconds = 2;
constexpr float kPercent = 0.01f;
}  // namespace

// ---- installation ----

std::optional<PassiveSkillDataClass> EnemyAI::SkillRow(int _skillID) const {
  const SaveManager* s = SaveManager::me;
  // Without the table the result is empty, and both GetSkill and SetHalo then leave the unit as it
  // is.
  if (!s || !s->dataEnemySkillM || !s->dataEnemySkillM->Table) {
    engine::Debug::LogError("EnemyAI: the enemy-skill table is not loaded");
    return std::nullopt;
  }
  return (*s->dataEnemySkillM)[_skillID];
}

void EnemyAI::ResetSkillState() {
  haveHalo = haveTriggerSkill = buffKuangHuaTrue = haveMinHpSkill = b_deadSkill = false;
  b_wudi = b_superKuangHuaOver = false;
  // Only the pointer is dropped here; the effect object itself is neither hidden nor destroyed.
  haloEffect = nullptr;
  _triggerTypeID = _minHpSkillTypeID = _deadTypeID = _deSkillInt = _blockCount = 0;
  _triggerTime = _triggerFloat = _autoTime = 0;
  _minHpSkillFloat = _minHpSkillTrigger = _deadSkillFloat = 0;
  // A unit pooled while an offset-defence buff ran would keep it in its next life.
  _offsetDefen = 0;
  // Emptying a handle does not stop its routine. One that still ran could no longer be reached
  // through these fields.
  co_KuangHua = co_ChaoJiKuangHua = cro_upDmage = co_speedUp = co_OffsetDefen = {};
}

void EnemyAI::GetSkill(int _skillID) {
  // An id of 0 is an empty skill slot. A row whose type is 0 is treated the same way below.
  if (_skillID == 0 || !GameManager::B_BattleDoingToNextNewLevel()) return;
  const std::optional<PassiveSkillDataClass> row = SkillRow(_skillID);
  if (!row || row->_typeID == 0) return;
  const int type = row->_typeID;
  // Halo types only raise a flag and show an effect, as SetHalo reads their row again at each
  // pulse. Timed, low-hp and death types store their numbers for later, and the two berserks start
  // at once.
  switch (type) {
    case 1: haloEffect = CreatHaloEffect("Effect/EF_buff_jiashuM"); haveHalo = true; break;
    case 2: haloEffect = CreatHaloEffect("Effect/EF_buff_huifuM"); haveHalo = true; break;
    case 3: haloEffect = CreatHaloEffect("Effect/EF_buff_dusuM"); haveHalo = true; break;
    case 19: haloEffect = CreatHaloEffect("Effect/EF_buff_miwuM"); haveHalo = true; break;
    // This halo, the offset defence, has no lasting effect object, so haloEffect is left alone.
    case 6: haveHalo = true; break;
    case 4: case 5: case 8: case 13: case 15: InstallTimed(type, *row); break;
    case 7:
      // The flag stays up until ResetSkillState, so damage-up is refused for the rest of this life
      // and not just during the steps.
      buffKuangHuaTrue = true;
      Call_Buff_KuangHua(row->_float, row->_int);
      break;
    case 9: case 10: case 11: InstallLowHp(type, *row); break;
    case 12: case 14: case 18: InstallDead(type, *row); break;
    case 16: _blockCount = row->_int; break;
    case 17: Call_Buff_ChaoJiKuangHua(row->_float); break;
    default: haveHalo = false; break;
  }
}

void EnemyAI::InstallTimed(int type, const PassiveSkillDataClass& row) {
  // There is one set of timed-skill fields, so a second timed skill on the same unit replaces the
  // first.
  _triggerTypeID = type;
  haveTriggerSkill = true;
  // The row's integer is the time between casts, while its float is the strength, whose meaning
  // depends on the type; TriggerSkill reads it.
  _triggerTime = static_cast<float>(row._int);
  _triggerFloat = row._float;
}

void EnemyAI::InstallLowHp(int type, const PassiveSkillDataClass& row) {
  _minHpSkillFloat = row._float;
  _minHpSkillTypeID = type;
  haveMinHpSkill = true;
  // The row holds a percentage: 30 becomes 0.3, to be compared with the share of hp left.
  _minHpSkillTrigger = static_cast<float>(row._int) * kPercent;
}

void EnemyAI::InstallDead(int type, const PassiveSkillDataClass& row) {
  _deadTypeID = type;
  _deadSkillFloat = row._float;
  // For type 12 the integer is the number of minions and the float is their row in the enemy
  // table. Type 18 uses the float as the strength of the blinding, and type 14 uses neither.
  if (type == 12) _deSkillInt = row._int;
  b_deadSkill = true;
}

// ---- halos ----

void EnemyAI::HaloUpdate() {
  _timhalo += GameManager::FixedGameStep();
  if (_timhalo <= kHaloPeriod) return;
  // The clock is cleared before the battle test, so pulses that fall outside a battle are lost and
  // do not pile up.
  _timhalo = 0;
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  // Every slot is handed over, whatever its type. A row that is no halo matches no branch in
  // SetHalo and so does nothing.
  SetHalo(_skillID1);
  SetHalo(_skillID2);
  SetHalo(_skillID3);
}

void EnemyAI::SetHalo(int _skillID) {
  if (_skillID == 0) return;
  const std::optional<PassiveSkillDataClass> row = SkillRow(_skillID);
  if (!row) return;
  // The halo's type decides which side it looks for; the flag is inverted because GetRangeTarget
  // takes true for fellow enemies.
  const bool onHeroes = HaloActsOnHeroes(*row);
  // A copy: a buff below may query the area of another unit meanwhile.
  const ColliderList targets = GetRangeTarget(!onHeroes, kHaloRangeUp, 0);
  const float f = row->_float;
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    engine::BoxCollider* box = it->get();
    if (!box) continue;
    if (onHeroes) {
      TankAI* hero = HeroOf(box);
      if (!hero) continue;
      // Poison reaches only heroes for whom PlaceInGround() holds, whereas the blinding below it
      // has no such condition. With f 0.2 and damages of 100 and 50, a pulse deals 30.
      if (row->_typeID == 3 && hero->PlaceInGround())
        hero->SetDamage(f * (_damageWL + _damageYS), false, kHaloHitRate, false);
      else if (row->_typeID == 19)
        hero->Call_DeBuff_LoseEye(f, kHaloBlindSeconds);
      // Ends the hero branch, so a collider taken as a hero is never looked at as a fellow enemy.
      continue;
    }
    EnemyAI* mate = box->GetComponent<EnemyAI>();
    if (!mate) continue;
    // Speed-up and offset defence refuse a repeat while they run, so overlapping halos do not
    // stack. The heal has no such key and works at every pulse.
    if (row->_typeID == 1)
      mate->Call_Buff_SpeedUp(f, kHaloBuffSeconds);
    else if (row->_typeID == 2)
      mate->Buff_Heal(f);
    else if (row->_typeID == 6)
      mate->Call_Buff_OffsetDefen(f, kHaloBuffSeconds);
  }
}

// ---- timed skill ----

void EnemyAI::AutoSkill() {
  // A period of 0 or less means no timed skill. The test also keeps ZsSliderTime from dividing by
  // zero.
  if (_triggerTime <= 0 || !GameManager::B_BattleDoingToNextNewLevel()) return;
  _autoTime += GameManager::FixedGameStep();
  ZsSliderTime(_autoTime, _triggerTime);
  if (_autoTime < _triggerTime) return;
  // A unit that cannot act holds its cast back. The clock steps back by kCastRetry, so the next
  // attempt comes after that much game time and not at every step.
  if (b_stunStart || b_freezStart || b_flyStart) {
    _autoTime -= kCastRetry;
    return;
  }
  // This only begins the cast: the unit halts and the animation starts. The skill's effect lies in
  // TriggerSkill, and SkillAniEnd closes the cast and takes the boss's b_wudi away again.
  _speed = 0;
  _autoTime = 0;
  StopMoveAndAtk();
  Play_Audio(skillAudio.get());
  if (animator) animator->SetTrigger("Skill1");
  BossWudiToTrue();
}

void EnemyAI::ZsSliderTime(float _now, float _max) {
  // The cast bar is made on first need and only for a living unit with an hp bar, since it hangs
  // below that bar.
  if (!zsSlider && !b_iAmDead && _hp > 0 && hpSlider) {
    const GameManager* gm = GameManager::gameManager;
    if (gm && gm->hpSliderEnemySkill) {
      engine::GameObject* bar = engine::Templates::Instantiate(gm->hpSliderEnemySkill);
      if (bar) {
        bar->transform()->SetParent(hpSlider->transform(), false);
        zsSlider = bar->GetComponent<engine::Slider>();
      }
    }
  }
  // Capped because the clock can overshoot the period by part of a step.
  if (zsSlider) zsSlider->SetValue(std::min(_now / _max, 1.0f));
}

void EnemyAI::TriggerSkillNoAction() { StartCoroutine(NoActionCastIE()); }

engine::Routine EnemyAI::NoActionCastIE() {
  // For a cast without an animation: the effect comes at once, and the usual end of a cast follows
  // a moment later.
  TriggerSkill();
  co_await engine::WaitForSeconds(kNoActionCastSeconds);
  SkillAniEnd();
}

void EnemyAI::SkillAniEnd() {
  // The invincibility goes first, then the triggers are cleared, and only then does the unit look
  // for a target again.
  BossWudiToFalse();
  ResetTriggerAll();
  CheckHaveAtkTarget();
}

void EnemyAI::BossWudiToTrue() {
  if (thisIsBoss && !b_isSuperBoss) b_wudi = true;
}

void EnemyAI::BossWudiToFalse() {
  // A super boss is left out of both methods. Otherwise the end of a cast would clear the b_wudi
  // that ChaoJiKuangHuaIE sets for good.
  if (thisIsBoss && !b_isSuperBoss) b_wudi = false;
}

void EnemyAI::TriggerSkill() {
  // One number with a meaning for each type: seconds of freeze (4) or stun (5), a share of damage
  // (8), a count of minions (13), or a row in the enemy table (15).
  const float f = _triggerFloat;
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  switch (_triggerTypeID) {
    case 4: FreezeFarthestHero(f); break;
    case 5: {
      const ColliderList heroes = GetRangeTarget(false, kStunRangeUp, 0);
      CreatEffect("Effect/EF_ready_zhenDangBoss", kCastEffectLife, at, false);
      // The time is in game seconds, so an f of 2 stuns for 4.6 scaled seconds.
      for (const auto& c : heroes)
        if (TankAI* hero = HeroOf(c.get())) hero->Call_DeBuff_Stun(f * GameManager::orginTimeScale);
      break;
    }
    case 8: {
      const ColliderList mates = GetRangeTarget(true, kUpDamageRangeUp, 0);
      CreatEffect("Effect/EF_buff_langHouM", kCastEffectLife, at, false);
      // Kept as the game has it: the share handed over is f × 2.3, not f.
      for (const auto& c : mates) {
        EnemyAI* mate = c ? c->GetComponent<EnemyAI>() : nullptr;
        // Dead mates still in range are passed over. With f 0.2 the share is 0.46, which takes a
        // base of 100 to 146.
        if (mate && mate->_hp > 0) mate->Call_Buff_UpDamage(f * GameManager::orginTimeScale);
      }
      break;
    }
    case 13: {
      // The fraction is cut off: 2.9 makes two minions.
      const int n = static_cast<int>(f);
      for (int i = 0; i < n; ++i) CreatEnmey(kMinionRow, i);
      break;
    }
    case 15:
      // Here f names the row and the count is fixed at two; the second argument only spreads the
      // places.
      CreatEnmey(static_cast<int>(f), 0);
      CreatEnmey(static_cast<int>(f), 1);
      break;
    default: break;
  }
}

void EnemyAI::FreezeFarthestHero(float f) {
  const GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  // Each side has its own cells, and the freeze looks only at those of the caster's side.
  const auto& cells = iAmEbase ? gm->mapCubeList_E : gm->mapCubeList;
  std::vector<engine::Transform*> standing;
  for (const auto& cell : cells) {
    if (!cell || !cell->tankGO) continue;
    const TankAI* hero = cell->tankGO->GetComponent<TankAI>();
    // Hidden and dead heroes are left out before the search; picked as the farthest, one of them
    // would waste the cast.
    if (hero && !hero->b_iAmHideTank && !hero->DeadHp()) standing.push_back(cell->tankGO->transform());
  }
  engine::Transform* far = GameManager::FindFarthestTransform(standing, transform());
  TankAI* hero = far ? far->GetComponent<TankAI>() : nullptr;
  // Also covers a board with no hero left to freeze: the cast then ends without effect.
  if (!hero) return;
  hero->CreatEffect("Effect/EF_hit_bossIce", f, far->position());
  hero->Call_DeBuff_Frezz(f * GameManager::orginTimeScale, false);
}

// ---- minions ----

EnemyAI* EnemyAI::SpawnMinion(int _enemyLine, float r) {
  const SaveManager* s = SaveManager::me;
  // Null is the answer to every failure in this method, so callers that use the minion must test
  // for it.
  if (!s || !s->dataEnemyM || !s->dataEnemyM->Table) return nullptr;
  const EnemyDataClass row = (*s->dataEnemyM)[_enemyLine];
  const engine::Asset<engine::Template> tmpl = UIManager::GetMonsterPrefab(row.prefab);
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  engine::Transform* t = tmpl && pool ? pool->Spawn(tmpl) : nullptr;
  EnemyAI* minion = t ? t->gameObject()->GetComponent<EnemyAI>() : nullptr;
  if (!minion) {
    // No unit, no count: the side's alive total must still reach 0.
    engine::Debug::LogError("EnemyAI.CreatEnmey: no enemy unit for row " + std::to_string(_enemyLine) + " (\"" +
                            row.prefab + "\")");
    // The pool did hand out an object, only not one with an EnemyAI, so it has to go back.
    if (t && pool) pool->Despawn(t);
    return nullptr;
  }
  // The side is passed on first, and the count that goes up is the one for that side.
  minion->iAmEbase = iAmEbase;
  if (iAmEbase)
    EnemyOpenEBase::_enemyLife += 1;
  else
    EnemyOpen::_enemyLife += 1;
  // Level and wave bonuses are the caster's own and are in place before ResetMe runs on the
  // minion.
  minion->_level = _level;
  minion->_damageUp_frmWave = _damageUp_frmWave;
  minion->_defenUp_frmWave = _defenUp_frmWave;
  minion->_hpUp_frmWave = _hpUp_frmWave;
  minion->ResetMe(_enemyLine);
  minion->b_iAmHide = false;
  if (EnemyOpen::me)
    EnemyOpen::me->AddInAllEnemysList(minion);
  else if (GameManager::gameManager)
    GameManager::gameManager->allEnemys.emplace_back(minion);
  // The offset runs along a slant, half as far in z as in x: an r of 2 puts the minion 2 to the
  // side and 1 along z.
  const engine::Vector3 at = transform()->position() + engine::Vector3(r, 0, 0.5f * r);
  // A caster that has arrived stands past its route's end: the minion heads
  // for the last waypoint, so it walks in and arrives instead of standing for good.
  const int last = static_cast<int>(waypoints.size()) - 1;
  // With five waypoints and an _index of 5 this gives 4. For an empty route last is -1, and the
  // outer max brings the result to 0.
  const int next = std::max(0, std::min(_index, last));
  if (EnemyOpen::me) {
    EnemyOpen::me->GetWayPointSet(minion->gameObject(), waypoints, next, at);
  } else {
    minion->waypoints = waypoints;
    minion->_index = next;
    minion->transform()->SetPosition(at);
  }
  return minion;
}

void EnemyAI::CreatEnmey(int _enemyLine, int i) {
  const float fi = static_cast<float>(i);
  // Later minions get a range shifted by half a unit each: 0 to 2 for the first, 1.5 to 3.5 for
  // the fourth. The ranges overlap, so two can still stand close.
  SpawnMinion(_enemyLine, engine::Random::Range(0.5f * fi, 0.5f * fi + 2));
}

// ---- low-hp and death skills ----

void EnemyAI::LessHpSkill() {
  // Works only on a living unit and strictly below the limit: with 0.3, a unit at 250 of 1000 hp
  // sets it off.
  if (!haveMinHpSkill || _hp <= 0 || !(_hp / _allhp < _minHpSkillTrigger)) return;
  // Lowered before the effect, so the skill works once until it is installed again.
  haveMinHpSkill = false;
  const float f = _minHpSkillFloat;
  switch (_minHpSkillTypeID) {
    case 9:
      CreatEffect("Effect/EF_buff_speedUpM", kCastEffectLife, transform(), false);
      // The saved speed is raised as well, so a routine that later returns to _saveSpeed keeps the
      // gain.
      _saveSpeed *= 1 + f;
      _speed = _saveSpeed;
      break;
    case 10:
      // A running damage change is dropped: its end would undo the new base.
      StopCoroutine(co_DownDamage);
      StopCoroutine(cro_upDmage);
      co_DownDamage = cro_upDmage = {};
      // DownDamageIE would have removed this key at its end. Since it was stopped, the key must go
      // here, or Call_DeBuff_DownDamage would refuse every later call.
      std::erase(deBuffList, std::string("downDamage"));
      _saveDamageWL *= 1 + f;
      _saveDamageYS *= 1 + f;
      // The current values start afresh from the raised base: with f 0.5, a base of 100 gives 150
      // for both.
      _damageWL = _saveDamageWL;
      _damageYS = _saveDamageYS;
      _saveDefenYS *= 1 + f;
      _defenYS = _saveDefenYS;
      break;
    case 11: _upRatetimeP += f; break;
    default: break;
  }
}

void EnemyAI::DeadSkill() {
  if (!b_deadSkill) return;
  const float f = _deadSkillFloat;
  // The model's place is preferred, with the unit's own as the fallback.
  const engine::Vector3 at = model ? model->transform()->position() : transform()->position();
  switch (_deadTypeID) {
    case 12:
      for (int i = 0; i < _deSkillInt; ++i) {
        const float fi = static_cast<float>(i);
        // The spread widens with the number: 0 to 0.2 for the first minion, 0.4 to 2.2 for the
        // third. Unlike minions from a timed skill, these are sent to look for a target straight
        // away.
        if (EnemyAI* minion = SpawnMinion(static_cast<int>(f), engine::Random::Range(0.2f * fi, fi + 0.2f)))
          minion->CheckHaveAtkTarget();
      }
      break;
    case 14:
      // The same blast as at its attack: such a unit blasts twice.
      BoomMe();
      break;
    case 18: {
      // The heroes are collected before the blast effect is made, and only these are blinded.
      const ColliderList heroes = GetRangeTarget(false, 1, kDeathBlindRadius);
      if (GameManager::gameManager) GameManager::gameManager->CreatEffect("EF_ready_zibaoLong", kDeathBlindLife, at, false);
      for (const auto& c : heroes)
        if (TankAI* hero = HeroOf(c.get())) hero->Call_DeBuff_LoseEye(f, kDeathBlindSeconds);
      break;
    }
    default: break;
  }
}
