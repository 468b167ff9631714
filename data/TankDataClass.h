#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Hero row; its row index is the hero key chKey.
#define TankDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, prefabCath, "") \
  X(int, _idJob, 0) \
  X(std::string, inJobLine, "") \
  X(std::string, inMettleLine, "") \
  X(::Quality, quality, ::Quality::Q0) \
  X(::Job, job, ::Job::zhanDun) \
  X(::Camp, camp, ::Camp::A) \
  X(::Place, place, ::Place::Table) \
  X(int, weaponLine, 0) \
  X(std::string, traitsIDs, "") \
  X(::ZhuDamage, zhu, ::ZhuDamage::WuLi) \
  X(std::string, growing_Dmg_Tech, "") \
  X(std::string, growing_Dmg_Q4, "") \
  X(std::string, starUp_Dmg, "") \
  X(float, hp, 0.0f) \
  X(std::string, growing_Hp_Tech, "") \
  X(std::string, growing_Hp_Q4, "") \
  X(std::string, starUp_Hp, "") \
  X(float, defenWL, 0.0f) \
  X(std::string, growing_defenWL_Q4, "") \
  X(std::string, starUp_defenWL, "") \
  X(float, defenYS, 0.0f) \
  X(std::string, growing_defenYS_Q4, "") \
  X(std::string, starUp_defenYS, "") \
  X(float, _dodge, 0.0f) \
  X(float, _block, 0.0f) \
  X(int, atkMeCount, 0) \
  X(::Target, target, ::Target::firstEnemy) \
  X(std::string, headCath, "") \
  X(std::string, expBase, "") \
  X(std::string, expGrowing, "") \
  X(int, trigger1_ID, 0) \
  X(int, trigger2_ID, 0) \
  X(int, trigger3_ID, 0) \
  X(std::string, At1, "") \
  X(std::string, At2, "") \
  X(std::string, At3, "") \
  X(std::string, Bt1, "") \
  X(std::string, Bt2, "") \
  X(std::string, Bt3, "") \
  X(std::string, bulletCath, "") \
  X(std::string, description, "") \
  X(std::string, dingwei, "") \
  X(std::string, recomLines, "") \
  X(bool, iAmSummon, false) \
  X(int, _buyNeed, 0) \
  X(bool, b_isBuffRole, false) \
  X(bool, b_isNotAtk, false) \
  X(bool, b_alwaysUseSkill, false) \
  X(std::string, soulLvUp_Dmg, "") \
  X(std::string, soulLvUp_Hp, "") \
  X(std::string, soulLvUp_defenWL, "") \
  X(std::string, soulLvUp_defenYS, "") \
  X(::DingWei, DingWei, ::DingWei::Damage)
VARO_ROW(TankDataClass, TankDataClass_FIELDS)
static_assert(TankDataClass::kFieldCount == 56);
