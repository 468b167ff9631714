// What a hero's projectile hands to the units it strikes: its debuff
// parameters to an enemy and its buff parameters to a hero, each set parameter
// one call in a fixed order, table durations (game seconds) times 2.3.
#include <string>

#include "battle/enemies/BulletAI.h"
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kScale = GameManager::orginTimeScale;
// These already contain the 2.3 scale (13.8 = 6 x 2.3, 6.9 = 3 x 2.3, 18.4 = 8 x 2.3), so the
// calls below pass them without kScale.
constexpr float kJinPaoDuration = 13.8f, kSilentDuration = 13.8f, kDownHealDuration = 6.9f, kPoisonDuration = 18.4f;
constexpr float kJituiDistance = 2.5f;
constexpr float kExecute10F = 0.3f, kExecute5F = 0.2f;
constexpr float kAlwaysThunder = 100;
constexpr float kMaiChongRange = 3.5f;
constexpr float kKaiTangSeconds = 12, kPaoZiSeconds = 8, kShenTouSeconds = 6;
constexpr float kAnShaEffectLife = 1, kIceThunderLife = 2, kJingZhunEffectLife = 1.5f;
}  // namespace

// A null or inactive enemy receives nothing. Order counts: later blocks read enemy flags such as
// b_freezStart and b_slowStart after the earlier calls have run.
void BulletAI::SetDeBuff(EnemyAI* e) {
  if (!e || !e->gameObject()->activeInHierarchy()) return;
  TankAI* hero = tankAI.get();
  // The hero may be gone by the time of the hit; the key is then -1 and heroDamage gives 0.
  // heroDamage asks the hero again at each use, so it follows his current damage, not that at the
  // shot.
  const int chKey = hero ? hero->chKey : -1;
  // Stretches debuff times and the MaiChong radius: a bonus of 0.2 gives 1.2, so a slow of 2 lasts
  // 1.2 x 2 x 2.3 = 5.52. Silence, heal reduction, poison and the jitui stun are passed without
  // it.
  const float m = _buff_deBuffUp > 0 ? 1 + _buff_deBuffUp : 1;
  auto heroDamage = [hero] { return hero ? hero->GetAllDamage() : 0.0f; };
  // Taken before the debuff calls, so damage they deal does not shift the execute limits for this
  // hit.
  const float hp = e->_allhp > 0 ? e->_hp / e->_allhp : 0;

  // _slowPercent doubles as a mode: freeze is matched first, the stun marker is picked out among
  // values below 1, and the default 1 applies nothing. Only freezes pass true as the last SetSlow
  // argument.
  if (_slowPercent == EnemyAI::kFreeze) {
    if (buff_LianHuanSB_Per > 0) e->Call_Debuff_LianHuanBaoSet(heroDamage() * buff_LianHuanSB_Per, 0);
    e->SetSlow(EnemyAI::kFreeze, m * _slowtime * kScale, true);
  } else if (_slowPercent < 1) {
    e->SetSlow(_slowPercent, m * _slowtime * kScale, false);
    if (_slowPercent == EnemyAI::kStun && _talentBuff_CiGu > 0)
      e->Call_DeBuff_TimeSetDamage(heroDamage() * _talentBuff_CiGu, m * _slowtime * kScale, chKey);
  }
  if (b_zhuaBuWang) e->SetSlow(EnemyAI::kNet, m * buff_zhuaBuWang_Duration, false);
  if (_talentBuff_JinPao > 0) {
    e->Call_DeBuff_DownDefenBurningP(_talentBuff_JinPao, m * kJinPaoDuration, "jinpao");
    e->Call_DeBuff_DownDefenFuShiP(_talentBuff_JinPao, m * kJinPaoDuration, "jinpao");
  }
  if (_burningDamage > 0) e->Call_DeBuff_Burning(_burningDamage, m * _burningTime * kScale, _burning_boomDmg, chKey);
  if (flyTrue) e->SetFlying();
  if (jituiTrue) e->Call_JituiAtk(whoAtk.get(), buff_jituiStunTime * kScale, kJituiDistance);
  if (debuff_chuansong) e->Call_DeBuff_ChuanSong();
  if (_downEnemyWLPer > 0) e->Call_DeBuff_DownDamage(_downEnemyWLPer, m * _downDuration * kScale);
  if (thunderTrue) e->DeBuff_Thunder(_thunderFloat, heroDamage(), hero);
  // The execute strike: at most one roll passes; the 10F share is tried first.
  float executeShare = 0;
  // Health is tested before the talent call, so a healthier enemy causes no roll. At a share of
  // 0.25 only the 10F roll is possible; at 0.15 a failed 10F roll still leaves the 5F one.
  if (_buff_sunsha_Per10F > 0 && hp <= kExecute10F && hero && hero->TalentBuff_AnShaActive(false))
    executeShare = _buff_sunsha_Per10F;
  else if (hp <= kExecute5F && _buff_sunsha_Per5F > 0 && hero && hero->TalentBuff_AnShaActive(true))
    executeShare = _buff_sunsha_Per5F;
  if (executeShare > 0) {
    e->CreatEffect("Effect/EF_ready_anSha", kAnShaEffectLife, e->model ? e->model->transform() : e->transform(), false);
    // CutOverDamage is stored for the aimed target, so the share is taken from that one number
    // even when e is another enemy.
    e->SetDamage(executeShare * CutOverDamage(), hero, "normal", false);
  }
  // Tests the freeze flag as the SetSlow calls above left it. The roll comes last, so none is
  // drawn for an enemy that is not frozen.
  if (_talentBuff_JiSui > 0 && e->b_freezStart && engine::Random::value() <= _talentBuff_JiSui) {
    e->DeBuff_Thunder(kAlwaysThunder, heroDamage(), hero);
    if (hero) hero->CreatEffect("Effect/EF_hit_IceThunder", kIceThunderLife, e->transform()->position());
  }
  if (_buff_slientEny > 0 && !e->silent && engine::Random::value() <= _buff_slientEny) e->Call_DeBuff_Silent(kSilentDuration);
  if (_buff_downHeal > 0) e->Call_DeBuff_DownHeal(_buff_downHeal, kDownHealDuration);
  // Corrosion and poison work from the damage figure saved on the bullet, so they do not drop to 0
  // with heroDamage() when the hero is gone.
  if (corrosionTrue_noLayer)
    e->Call_DeBuff_Corrosion(debuff_corrosion_per, _tankSavedZhenShiDamage, m * debuff_corrosion_Duration * kScale, chKey);
  if (poisoningTrue)
    e->Call_DeBuff_DU(debuff_poisoningTrue_per, kPoisonDuration, _tankSavedZhenShiDamage, 1, chKey,
                      debuff_duAndHealDown_Value);
  if (debuff_downDefenWL_Per > 0)
    e->Call_DeBuff_DownDefenWL(debuff_downDefenWL_Per, m * debuff_downDefenWL_Duration * kScale, "debuff_downDefenWL");
  if (debuff_downDefenYS_Per > 0)
    e->Call_DeBuff_DownDefenYS(debuff_downDefenYS_Per, m * debuff_downDefenYS_Duration * kScale, "debuff_downDefenYS");
  if (debuff_loseEye_Per > 0) e->Call_DeBuff_LoseEye(debuff_loseEye_Per, m * debuff_loseEye_Dron * kScale);
  // F1 is the chance, F2 the share of hero damage. Here m widens a radius, not a time: 3.5 x 1.2 =
  // 4.2.
  if (_devBuff_MaiChongF1 > 0 && engine::Random::value() < _devBuff_MaiChongF1)
    e->BoomMe(heroDamage() * _devBuff_MaiChongF2, m * kMaiChongRange, "Effect/EF_hit_MaiChong");
  if (_talentBuff_KaiTangYJ > 0) e->Call_DeBuff_KaiTangYJ(heroDamage() * _talentBuff_KaiTangYJ, m * kKaiTangSeconds * kScale);
  if (buff_PaoZiYJ_Per > 0)
    e->Call_DeBuff_PaoZiYJ(heroDamage() * buff_PaoZiYJ_Per, m * kPaoZiSeconds * kScale, buff_PaoZiYJ_oneDmgUp,
                           buff_PaoZiYJ_MaxPer);
  // An enemy held by a pull zone has stopMove set by EffectSetRangeDamage::PullTick, so it does
  // not get this.
  if (_talentBuff_ShenTouDJ > 0 && !e->startAttack && !e->stopMove)
    e->Call_DeBuff_DownDefenYS(_talentBuff_ShenTouDJ, m * kShenTouSeconds * kScale, "ShenTou");
  if (_talentBuff_ShuangYZ > 0 && e->b_slowStart) e->SetSlow(EnemyAI::kFreeze, m * _talentBuff_ShuangYZ * kScale, true);
  if (_talentBuff_JingZhunZJ > 0) {
    e->CreatEffect("EF_hit_leiTingSmallTalent", kJingZhunEffectLife, e->transform(), false);
    e->SetSlow(EnemyAI::kStun, m * _talentBuff_JingZhunZJ, false);
    if (_talentBuff_CiGu > 0)
      e->Call_DeBuff_TimeSetDamage(heroDamage() * _talentBuff_CiGu, m * _talentBuff_JingZhunZJ * kScale, chKey);
  }
}

// Enemy shots hand out no buffs. Tests with != 0 let negative values through to the hero; tests
// with > 0 drop them.
void BulletAI::SetBuff(TankAI* t) {
  if (b_frmEnemy || !t) return;
  const TankAI* shooter = tankAI.get();
  const std::string line = shooter ? std::to_string(shooter->_myLine) : std::string();
  const std::string trigger = std::to_string(in_triggerID);
  if (tauntTrue) t->Call_Buff_ForceTaunt();
  if (buff_defenUP_Per != 0) t->Call_Buff_UpDefen(buff_defenUP_Per, buff_defenUP_Duration * kScale, 0, "buff_defenUP");
  if (buff_defenWLUP_Per != 0) t->Call_Buff_UpDefen(buff_defenWLUP_Per, buff_defenWLUP_Dron * kScale, 1, "buff_defenWLUP");
  if (buff_defenYSUP_Per != 0) t->Call_Buff_UpDefen(buff_defenYSUP_Per, buff_defenYSUP_Dron * kScale, 2, "buff_defenYSUP");
  if (buff_critDmgUP_Per > 0) t->Call_Buff_UpCritDmg(buff_critDmgUP_Per, buff_critDmgUP_Duration * kScale, "buff_critDmgUP");
  if (buff_damageUP_Per != 0) t->Call_Buff_UpDamage(buff_damageUP_Per, buff_damageUP_Duration * kScale, "buff_UpDamage" + line);
  if (buff_atkSpeedUP_Per != 0)
    t->Call_Buff_UpAtkSpeed(buff_atkSpeedUP_Per, buff_atkSpeedUP_Duration * kScale, "buff_UpRate" + line);
  if (buff_critUP_Per != 0) t->Call_Buff_UpCrit(buff_critUP_Per, buff_critUP_Duration * kScale, "buff_critUP");
  if (buff_rangeUP_Per != 0) t->Call_Buff_UpRange(buff_rangeUP_Per, buff_rangeUP_Duration * kScale, "buff_rangeUp" + trigger);
  if (buff_Unrivaled) t->Call_Buff_WuDi(buff_wudi_Duration * kScale, in_triggerID);
  if (buff_dodgeUP_Per != 0) t->Call_Buff_UpDodge(buff_dodgeUP_Per, buff_dodgeUP_Duration * kScale, in_triggerID);
  if (buff_hpUP_Per != 0) t->Call_Buff_UpHp(buff_hpUP_Per, buff_hpUP_Duration * kScale, in_triggerID);
  if (chuNuTrue) t->buff_chuNuHalo = true;
  if (zhenFenTrue) t->buff_zhenFenHalo = true;
  if (buff_shieldAll_Value > 0) t->Call_Buff_ShieldAll(buff_shieldAll_Value, buff_shieldAll_Duration * kScale, "shield");
  // One percent of full health is added outside the heal bonus: 1000 health, value 50 and bonus
  // 0.2 give 10 + 60 = 70.
  if (buff_recover_Value > 0)
    t->Call_Buff_UpHPRecover(t->AllHp() * 0.01f + buff_recover_Value * (1 + _upHealDamage), buff_recover_Duration * kScale,
                             "yiHeal");
  if (buff_block_prob > 0) t->Call_Buff_Block(buff_block_prob, buff_block_Duration * kScale, in_triggerID);
  if (cleanupTrue) t->CleanDeBuff();
  if (b_bushMine) t->Call_Buff_BushMine(bushMine_damagePer, bushMine_onceCount);
  if (buff_skillEFP_Per > 0) t->Call_Buff_UpSkillEFP(buff_skillEFP_Per, buff_skillEFP_Duration * kScale, "Buff_UpSkillEFP");
  if (buff_CuntAddDamage > 0) t->Call_Buff_UpCountDamage(buff_CuntAddDamage, buff_CuntAddCount, "Buff_CuntAddDmg");
  if (antiTrue) {
    // Flag and value go together, and a later shot overwrites the value even with a smaller one.
    t->buff_antiHalo = true;
    t->buff_antiTrue_Value = buff_antiTrue_Value;
  }
  if (weakTrue) {
    t->Call_Buff_WeakHalo(weakTrue_Duration, buff_weak_Value, "Buff_WeakHalo");
    t->buff_weak_Value = buff_weak_Value;
  }
  if (makeRobotTrue) t->Call_Sunmon_Robot(buff_robotDmg, buff_robotType);
}
