// Passive effects: a released skill applies up to three rows of the passive
// table; each row's type number writes one or a few of the hero's effect
// fields, which the coming shot's bullets carry or the hero itself uses.
#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "data/PassiveSkillDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

namespace {

// SwitchPassvie passes a duration of exactly this value on unchanged, while other durations grow
// by _buff_addBuffDuration when that is positive.
constexpr float kLasting = 99;
// Highest type number that reaches ApplyPassive. A case added above it has no effect until this
// limit is raised too.
constexpr int kLastType = 118;

// Tests the pointers from the outside in, so each one is read only after its owner is known to
// exist. Both readers of the table in these passive functions call it before they index.
bool PassiveTableReady() {
  return SaveManager::me && SaveManager::me->dataPassiveSkillM && SaveManager::me->dataPassiveSkillM->Table;
}

}  // namespace

// Turns one table row into a call of ApplyPassive: the star level may replace the row's numbers,
// the hero's bonuses then scale the float and lengthen the duration. An id of 0 stands for an
// empty slot and returns silently, while a negative id or an unloaded table is logged.
void TankAI::SwitchPassvie(int pID, float duration) {
  if (pID == 0) return;
  if (!PassiveTableReady() || pID < 0) {
    engine::Debug::LogError("passive effects: no passive row " + std::to_string(pID));
    return;
  }
  SaveManager* save = SaveManager::me;
  const PassiveSkillDataClass row = (*save->dataPassiveSkillM)[pID];
  const SaveManager::AttDic grown = save->FromeStarSkillUp(row, save->Get_ChKey_Star(chKey), row._float, row._int);
  // A key that the star growth does not hand back leaves the row's own number in force, separately
  // for the float and the int.
  const float* grownFloat = grown.Find("_float");
  const float* grownInt = grown.Find("_int");
  float f = grownFloat ? *grownFloat : row._float;
  // The bonus improves both signs upwards: with _upSkillDmgP at 0.2, a value of 10 becomes 12 and
  // a value of -0.5 becomes -0.4. Multiplying a negative value by 1.2 would push it further down
  // instead.
  if (row.b_getSkillDmg && _upSkillDmgP > 0) f = f >= 0 ? f * (1 + _upSkillDmgP) : f * (1 - _upSkillDmgP);
  // Works on the value already raised by the line above, so the two bonuses compound: 10 becomes
  // 12 with 0.2, then 18 with _upSkillZY at 0.5.
  if (row.b_getSkillZY) f = f + f * _upSkillZY;
  // With a bonus of 2, a duration of 5 becomes 7, but kLasting stays 99.
  const float D = _buff_addBuffDuration > 0 && duration != kLasting ? duration + _buff_addBuffDuration : duration;
  // Must come before ApplyPassive, which reads _zhuDamage as the base of its damage formulas. It
  // is refreshed even when the type check below ends the call.
  _zhuDamage = AWGetWeaponZhuDamage();
  if (row._typeID < 1 || row._typeID > kLastType) return;
  // The grown int arrives as a float and is cut, not rounded: 2.9 gives 2.
  ApplyPassive(row._typeID, f, static_cast<int>(grownInt ? *grownInt : static_cast<float>(row._int)), D);
}

// Cases that assign replace what an earlier row left in the same field, and cases that use += add
// to it, so the order of a skill's rows matters wherever two types share a field. In the formulas
// f is mostly a share, w the int as a flat amount, Z the weapon damage and H the full hp.
void TankAI::ApplyPassive(int type, float f, int i, float D) {
  const float w = static_cast<float>(i);
  const float Z = _zhuDamage;
  const float H = AllHp();
  switch (type) {
    case 1: tauntTrue = true; _tauntTime = D; _tauntAddCount = i; break;
    // Types 3, 4, 13 and 57 all write _slowPercent and _slowTime, so the last one applied wins.
    // Here the time grows with _addStunDra: 2 becomes 3 at a bonus of 0.5.
    case 3: _slowPercent = 0; _slowTime = D * (1 + _addStunDra); break;
    // Leaves a hundredth instead of zero and takes its extra time from _addSlowDra, not from the
    // stun bonus of type 3.
    case 4: _slowPercent = 0.01f; _slowTime = D * (1 + _addSlowDra); break;
    // The duration comes from the row's int, so D and its lengthening play no part. Type 77 does
    // the same.
    case 5: buff_skillEndUpRate_Per = f; buff_skillEndUpRate_Duration = w; break;
    case 6: buff_CuntAddCount = 5; buff_CuntAddDamage = static_cast<int>(f * Z + w); break;
    // Same sum as type 8 plus the heal mark. With f at 1.5, Z at 200 and w at 30 it adds 330 to
    // b_damageYS.
    case 7: b_isHeal = true; b_damageYS += f * Z + w; break;
    case 8: b_damageYS += f * Z + w; break;
    case 9: b_damageWL += f * Z + w; break;
    case 10: thunderTrue = true; _thunderFloat = f; break;
    case 11: _downEnemyWLPer = f; _downDuration = D; break;
    case 12: flyTrue = true; break;
    // f is the part taken away and the field holds what remains: 0.3 leaves 0.7. The floor of 0.05
    // keeps a large f from reaching the 0 that type 3 writes.
    case 13: _slowPercent = std::max(1 - f, 0.05f); _slowTime = D * (1 + _addSlowDra); break;
    case 14: buff_defenUP_Per = f; buff_defenUP_Duration = D; break;
    case 15: buff_damageUP_Per = f; buff_damageUP_Duration = D; break;
    case 16: buff_atkSpeedUP_Per = f; buff_atkSpeedUP_Duration = D; break;
    case 17: buff_critUP_Per = f; buff_critUP_Duration = D; break;
    case 18: buff_rangeUP_Per = f; buff_rangeUP_Duration = D; break;
    case 19: buff_Unrivaled = true; buff_wudi_Duration = D; break;
    case 20: buff_dodgeUP_Per = f; buff_dodgeUP_Duration = D; break;
    case 21: buff_hpUP_Per = f; buff_hpUP_Duration = D; break;
    case 22: buff_shieldAll_Value = f * H; buff_shieldAll_Duration = D; break;
    case 23: debuff_duAndHealDown_Value = f; break;
    case 24: _suckPercen = f; b_suckHalo = true; _suckInt = i; break;
    case 25: buff_bulletRangeUp_Per = f; break;
    case 26: buff_talentPerUp = f; break;
    // Both types share the strength, the layer count and the loss per tick; only the flag tells
    // Buff_EveryTimeLayerUp which bonus to feed. The int is stored negated, so 3 becomes a layer
    // change of -3.
    case 27:
    case 32:
      buff_speedShot_Per = f;
      buff_speedShot_Layer = 0;
      (type == 27 ? b_speedShotTrue : b_critShotTrue) = true;
      buff_speedShot_MinusLayer = -i;
      break;
    // The int is read in hundredths: 20 gives a minimum of 0.2.
    case 28: b_huntHalo = true; buff_hunter_Per = f; buff_hunter_MinPer = w * 0.01f; break;
    case 29: buff_block_prob = f; buff_block_Duration = D; break;
    case 31: pingpongTrue = true; buff_pingpong_float = f; break;
    // The flag belongs to GameManager and not to this hero, so the latest row of this type decides
    // it for every reader.
    case 33: buff_allHuojianDmgUp_Per = f; GameManager::b_allHuojianDanmuUp = f > 0; break;
    case 34: cleanupTrue = true; break;
    // Types 35, 36, 69, 86, 87 and 88 share the single rangeTypeID, so a hero has one range effect
    // at a time and the last row applied picks it. Types 36 and 86 leave debuff_areaDamage as it
    // was.
    case 35:
      rangeTypeID = 0;
      b_haveRangeEffect = true;
      debuff_areaDamage = f * Z * (1 + _up_BurningDmg);
      debuff_areaDamage_duration = D;
      break;
    case 36: b_haveRangeEffect = true; rangeTypeID = 1; break;
    case 37: bushMine_damagePer = f; b_bushMine = true; bushMine_onceCount = i; break;
    case 38: antiTrue = true; buff_antiTrue_Value = f; break;
    case 39: buff_weak_Value = f; weakTrue = true; weakTrue_Duration = D; break;
    case 40: b_isHeal = true; buff_recover_Value = f * Z + w; buff_recover_Duration = D; break;
    case 41: debuff_downDefenWL_Duration = D; debuff_downDefenWL_Per = f; break;
    case 42: debuff_downDefenYS_Duration = D; debuff_downDefenYS_Per = f; break;
    // The trigger chance is the int in percent: 25 gives 0.25.
    case 43: buff_critAdd_Damage = f; buff_critAddTrigger_Per = w / 100; break;
    case 44: b_serchGound = true; break;
    case 45: _uplingGMarkDeEnmP = f; break;
    case 46: buff_Bullet_SpeedUp += f; break;
    case 47: _upBleedDeEnm += f; break;
    case 48: rangeEnemyUpDefenTrue = true; buff_rangeEnmUpDefen = f; break;
    case 49: poisoningTrue = true; debuff_poisoningTrue_per = f; break;
    case 50: debuff_chuansong = true; break;
    case 51: thunderMaxTrue = true; break;
    case 52: buff_skillEFP_Per = f; buff_skillEFP_Duration = D; break;
    case 53: _buff_xianFa = f; break;
    case 54: _buff_breakBlock_AddInt = i; break;
    case 55: chuNuTrue = true; break;
    case 56: zhenFenTrue = true; break;
    // The time depends on the layers held and ignores D: f at 0.5 with 4 layers gives 2.5.
    // RemoveBuffLayer comes last so that the count is read first.
    case 57:
      _slowPercent = 0;
      _slowTime = f * static_cast<float>(_chuNuLayer) + 0.5f;
      RemoveBuffLayer(0);
      break;
    // Takes the layer count of this moment: f at 0.1 with 3 layers gives 0.3, and later layers
    // count only when the row is applied again.
    case 58: zheFenDamageTrue = true; buff_zhenFenAddCritDmgP = f * static_cast<float>(_zhenFenLayer); break;
    // Types 63 and 74 fill the same robot fields. Since 0 is a real robot type as well as the
    // reset value, makeRobotTrue is what tells whether a robot is wanted.
    case 63: buff_robotType = 0; makeRobotTrue = true; buff_robotDmg = f * Z; buff_robotCount = i; break;
    case 64: b_zhuaBuWang = true; buff_zhuaBuWang_Duration = D; break;
    case 65: b_damageWL += f * H + w; break;
    case 66: debuff_loseEye_Per = f; debuff_loseEye_Dron = D; break;
    case 67: buff_defenWLUP_Per = f; buff_defenWLUP_Dron = D; break;
    case 68: buff_defenYSUP_Per = f; buff_defenYSUP_Dron = D; break;
    case 69: b_haveRangeEffect = true; rangeTypeID = 2; debuff_areaDamage = f * Z + w; break;
    case 70: buff_critDmgUP_Per = f; buff_critDmgUP_Duration = D; break;
    case 71: buff_stunAddDmg = static_cast<int>(f * Z + w); break;
    // Restarts the counter. With _addTriSkillPer at 0.35, of which 0.15 is saved, the bonus falls
    // to 0.2 before the saved sum is cleared; clearing first would leave the 0.15 in for good.
    case 72:
      // The part grown so far leaves the proc bonus with the counter that holds it.
      _addTriSkillPer = std::max(_addTriSkillPer - buff_saveUpSkProp_Per, 0.0f);
      buff_upSkProp_Per = f;
      upSkPropCouTrue = true;
      buff_saveUpSkProp_Per = 0;
      break;
    case 73: buff_durationUP_per = f; break;
    case 74: makeRobotTrue = true; buff_robotType = 1; buff_robotDmg = f * Z; buff_robotCount = i; break;
    case 75: dodDmgTrue = true; buff_dodDmg_Per = f; break;
    case 76: buff_critToDmgUp_Per = f; break;
    case 77: buff_hitHpRateUp_Per = f; buff_hitHpRateUp_Duration = w; break;
    case 78: buff_hitWudi_Per = f; break;
    // Trades crit for damage: _crit at 0.25 and f at 0.02 add 0.5 to _upDamageP. The crit has to
    // be read before it is cleared, and _upCritP is dropped without being converted.
    case 79: _upDamageP += f * (_crit * 100); _crit = 0; _upCritP = 0; break;
    case 80: buff_rangeEfToSlow_Per = f; break;
    case 86: b_haveRangeEffect = true; rangeTypeID = 4; break;
    case 87: b_haveRangeEffect = true; rangeTypeID = 5; debuff_areaDamage = f * Z + w; break;
    case 88: b_haveRangeEffect = true; rangeTypeID = 3; debuff_areaDamage = f * Z + w; break;
    case 89: buff_LianHuanSB_Per = f; break;
    case 92: _burning_boomDmg = f * Z; break;
    // Adds to the recovery, whereas type 40 assigns it, so the two sum up only when the type 40
    // row comes first.
    case 97: b_isHeal = true; buff_recover_Value += f * H; buff_recover_Duration = D; break;
    case 101: _attackMeCount += i; break;
    case 102: _upTriSkillPer += f; break;
    case 103: _dodge += f; break;
    case 105: _buff_atkOtherOne = f; break;
    case 106: b_critAtkOterOne = true; buff_critAtkOneDownPer = f; break;
    case 109: b_enemyCouUpSkillPer = true; _buff_enemyCouUpSkillNeedCou = w; break;
    case 111: backAttackHalo = true; _buff_backAtk = f; break;
    // Writes the same value field as type 38 under a different flag; the later row sets the
    // strength for both.
    case 112: buff_antiBlockHalo = true; buff_antiTrue_Value = f; break;
    case 114: corrosionTrue_noLayer = true; debuff_corrosion_per = f; debuff_corrosion_Duration = D; break;
    // The burning bonus covers the flat part too: f at 0.1, Z at 200, w at 5 and a bonus of 0.2
    // give 30.
    case 115: _burningTime = D; _burningDamage = (f * Z + w) * (1 + _up_BurningDmg); break;
    case 116: buff_healAllPartner_Per = f; buff_healAllPartner_Int = w; break;
    case 117: buff_healTargetHp_Per = f; b_isHeal = true; buff_healTargetHp_Int = w; break;
    case 118: buff_PaoZiYJ_MaxPer = 1 + _upSkillDmgP; buff_PaoZiYJ_Per = f; buff_PaoZiYJ_oneDmgUp = w * 0.01f; break;
    default: break;  // the types without an effect in battle
  }
}

void TankAI::ResetBuffVuale() {
  // Not 0, because 0 is the range type that passive 35 selects.
  rangeTypeID = -1;
  // The proc bonus grown by the counting passive would outlive its counter and
  // pile up with every reload.
  _addTriSkillPer = std::max(_addTriSkillPer - buff_saveUpSkProp_Per, 0.0f);
  // A flag that a new passive sets has to join this list, and its numbers the lists below, or it
  // stays on after the reset.
  for (bool* b : {&b_suckHalo, &b_isHeal, &tauntTrue, &thunderTrue, &buff_Unrivaled, &cleanupTrue, &b_needBuffSlider,
                  &rangeEnemyUpDefenTrue, &debuff_chuansong, &poisoningTrue, &thunderMaxTrue, &upSkPropCouTrue,
                  &dodDmgTrue, &b_critAtkOterOne, &b_enemyCouUpSkillPer, &corrosionTrue_noLayer, &pingpongTrue,
                  &b_speedShotTrue, &b_critShotTrue, &backAttackHalo, &buff_antiBlockHalo, &chuNuTrue, &zhenFenTrue,
                  &zheFenDamageTrue, &b_huntHalo, &b_serchGound, &b_bushMine, &b_haveRangeEffect, &antiTrue, &weakTrue,
                  &makeRobotTrue, &b_zhuaBuWang})
    *b = false;
  // buff_saveUpSkProp_Per is cleared here, which is why its share is taken out of _addTriSkillPer
  // beforehand.
  for (float* v :
       {&_tauntTime, &buff_healTargetHp_Per, &_downEnemyWLPer, &_downDuration, &buff_shieldAll_Value, &_suckPercen,
        &buff_pingpong_float, &buff_allHuojianDmgUp_Per, &_upBleedDeEnm, &buff_rangeEnmUpDefen, &_uplingGMarkDeEnmP,
        &buff_hitWudi_Per, &buff_rangeEfToSlow_Per, &buff_LianHuanSB_Per, &_burning_boomDmg, &_burningDamage,
        &_burningTime, &buff_skillEndUpRate_Per, &buff_skillEndUpRate_Duration, &_buff_enemyCouUpSkillNeedCou,
        &_buff_backAtk, &buff_healAllPartner_Int, &buff_antiTrue_Value, &buff_weak_Value, &_buff_atkOtherOne,
        &_thunderFloat, &buff_critToDamage_Per, &buff_defenUP_Duration, &buff_damageUP_Duration, &buff_speedShot_Per,
        &bushMine_damagePer, &buff_block_prob, &_buff_xianFa, &buff_atkSpeedUP_Duration, &buff_critUP_Duration,
        &buff_rangeUP_Duration, &buff_xianXGetRateTime_Per, &buff_zhuaBuWang_Duration, &buff_skillEFP_Per,
        &buff_skillEFP_Duration, &buff_rangeUP_Per, &debuff_areaDamage, &buff_defenUP_Per, &buff_damageUP_Per,
        &buff_atkSpeedUP_Per, &buff_critUP_Per, &buff_critToDmgUp_Per, &buff_hpUP_Per, &buff_hpUP_Duration,
        &debuff_corrosion_per, &debuff_corrosion_Duration, &debuff_loseEye_Per, &debuff_loseEye_Dron,
        &buff_dodgeUP_Per, &buff_dodgeUP_Duration, &buff_hunter_MinPer, &buff_hitHpRateUp_Per, &buff_block_Duration,
        &buff_dodDmg_Per, &buff_shieldAll_Duration, &buff_talentPerUp, &buff_bulletRangeUp_Per, &buff_hunter_Per,
        &buff_recover_Duration, &buff_wudi_Duration, &buff_recover_Value, &buff_upSkProp_Per, &buff_saveUpSkProp_Per,
        &debuff_downDefenYS_Duration, &debuff_downDefenWL_Duration, &debuff_downDefenYS_Per, &debuff_downDefenWL_Per,
        &buff_zhenFenAddCritDmgP, &buff_robotDmg, &weakTrue_Duration, &buff_durationUP_per, &buff_critAddTrigger_Per,
        &buff_healAllPartner_Per, &buff_critAtkOneDownPer, &buff_defenYSUP_Per, &buff_defenYSUP_Dron,
        &buff_critDmgUP_Per, &buff_critDmgUP_Duration, &buff_defenWLUP_Per, &buff_defenWLUP_Dron, &buff_critAdd_Damage,
        &debuff_duAndHealDown_Value, &buff_PaoZiYJ_Per, &buff_PaoZiYJ_MaxPer, &buff_PaoZiYJ_oneDmgUp,
        &debuff_poisoningTrue_per})
    *v = 0;
  for (int* n : {&buff_CuntAddDamage, &buff_CuntAddCount, &_tauntAddCount, &_suckInt, &bushMine_onceCount,
                 &buff_stunAddDmg, &buff_speedShot_Layer, &buff_speedShot_MinusLayer, &_buff_breakBlock_AddInt,
                 &buff_robotType, &buff_robotCount})
    *n = 0;
}

// Counts only types 7 and 40. Types 97 and 117 also raise b_isHeal when applied, yet their rows
// give false here.
bool TankAI::b_isHealSkill(int re_pID) const {
  if (re_pID < 0 || !PassiveTableReady()) return false;
  const int type = (*SaveManager::me->dataPassiveSkillM)[re_pID]._typeID;
  return type == 7 || type == 40;
}

// True means that this entry needs no healing, which also covers an empty list, an index out of
// range and an entry without a hero. The call can shorten tankList, so a caller that walks it by
// index must read the size again.
bool TankAI::CheckTankHpFull(int tankListID) {
  if (tankList.empty() || !tankList.front() || tankListID < 0 ||
      tankListID >= static_cast<int>(tankList.size()))
    return true;
  engine::BoxCollider* box = tankList[static_cast<std::size_t>(tankListID)].get();
  TankAI* ally = box ? box->gameObject()->GetComponentInParent<TankAI>() : nullptr;
  if (!ally) return true;
  if (ally->IAmHideTank()) {
    // The entries behind the erased one move down, so the same index now names the next hero.
    tankList.erase(tankList.begin() + tankListID);
    return true;
  }
  // Fullness is read from the bar, where 1 is full, and not from _hp. A hero without a bar counts
  // as full.
  return !ally->hpSlider || ally->hpSlider->value() >= 1;
}
