#pragma once

// What a hero's shot hands to each of its bullets: the hit, buff, debuff, talent
// and device values as they stand on the hero at the shot, and the shot's damage
// pair and heal flag, so a bullet in flight keeps its own shot's values. The hero
// and the bullet both hold one and the shot copies it whole.
struct BulletPayload {
  // hit values
  bool b_critAtkOterOne = false;
  int buff_CuntAddDamage = 0, buff_CuntAddCount = 0;
  float _upCritP = 0, _upHealDamage = 0, _upHeal = 0, _slowPercent = 1, buff_LianHuanSB_Per = 0, _downEnemyWLPer = 0,
        _downDuration = 0, _buff_deBuffUp = 0, buff_bulletRangeUp_Per = 0, buff_critAdd_Damage = 0,
        buff_critAddTrigger_Per = 0, _buff_sunsha_Per5F = 0, _buff_sunsha_Per10F = 0, buff_PaoZiYJ_Per = 0,
        buff_PaoZiYJ_oneDmgUp = 0, buff_PaoZiYJ_MaxPer = 0;
  // talent and device values
  float _talentBuff_LianDaiSf = 0, _devBuff_HealJHQ = 0, _talentBuff_PoJiaF1 = 0, _talentBuff_PoJiaZhongJ = 0,
        _devBuff_MaiChongF2 = 0, _talentBuff_KaiTangYJ = 0, _talentBuff_BaoLieBenN = 0, _talentBuff_ShuangYZ = 0,
        _talentBuff_JingZhunZJ = 0, _talentBuff_JiSui = 0, _talentBuff_XuRuo = 0, _talentBuff_CiGu = 0,
        _talentBuff_ShenTouDJ = 0, _talentBuff_ChuanBoGL = 0, _talentBuff_JinPao = 0;
  // buff values with their durations
  bool buff_Unrivaled = false, b_isHeal = false;
  float buff_defenUP_Per = 0, buff_defenUP_Duration = 0, buff_damageUP_Per = 0, buff_damageUP_Duration = 0,
        buff_atkSpeedUP_Per = 0, buff_atkSpeedUP_Duration = 0, buff_critUP_Per = 0, buff_critUP_Duration = 0,
        buff_rangeUP_Per = 0, buff_rangeUP_Duration = 0, buff_dodgeUP_Per = 0, buff_dodgeUP_Duration = 0,
        buff_hpUP_Per = 0, buff_hpUP_Duration = 0, buff_shieldAll_Value = 0, buff_shieldAll_Duration = 0,
        buff_critDmgUP_Per = 0, buff_critDmgUP_Duration = 0, buff_defenWLUP_Per = 0, buff_defenWLUP_Dron = 0,
        buff_defenYSUP_Per = 0, buff_defenYSUP_Dron = 0, buff_skillEFP_Per = 0, buff_skillEFP_Duration = 0,
        buff_block_prob = 0, buff_block_Duration = 0, buff_recover_Value = 0, buff_recover_Duration = 0,
        buff_wudi_Duration = 0, buff_healTargetHp_Per = 0, buff_healTargetHp_Int = 0;
  // debuff and effect values
  bool corrosionTrue_noLayer = false, poisoningTrue = false, debuff_chuansong = false, b_huntHalo = false,
       pingpongTrue = false, b_zhuaBuWang = false, cleanupTrue = false, b_bushMine = false, antiTrue = false,
       weakTrue = false, makeRobotTrue = false, flyTrue = false, jituiTrue = false, chuNuTrue = false,
       zhenFenTrue = false, zheFenDamageTrue = false, tauntTrue = false;
  int bushMine_onceCount = 0, buff_robotType = 0;
  float debuff_corrosion_per = 0, debuff_corrosion_Duration = 0, debuff_downDefenWL_Per = 0,
        debuff_downDefenWL_Duration = 0, debuff_downDefenYS_Per = 0, debuff_downDefenYS_Duration = 0,
        debuff_loseEye_Per = 0, debuff_loseEye_Dron = 0, debuff_poisoningTrue_per = 0, debuff_duAndHealDown_Value = 0,
        _burningDamage = 0, _burningTime = 0, _burning_boomDmg = 0, buff_hunter_Per = 0, buff_hunter_MinPer = 0,
        buff_pingpong_float = -0.3f, buff_zhuaBuWang_Duration = 0, bushMine_damagePer = 0, buff_antiTrue_Value = 0,
        buff_weak_Value = 0, weakTrue_Duration = 0, buff_robotDmg = 0, buff_jituiStunTime = 0,
        buff_zhenFenAddCritDmgP = 0;
  // the shot's damage pair
  float b_damageWL = 0, b_damageYS = 0;
};
