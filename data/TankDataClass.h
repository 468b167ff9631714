#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Readers of the hero row's growth and transfer texts.

// Level growth ("|"-list of 5 per-level values for levels 1-99, 100-199, ...,
// 400-499): the sum of the value of each level's band over levels 1..level.
// An empty or short list is logged and gives 0.
float LevelGrowthGain(const std::string& growth, int level);
// Technology growth ("|"-list of at least 10 values, one per band of 300 levels).
float TechGrowthGain(const std::string& growth, int techLevel);
// Value k (1-based) of a star or soul bonus list; empty: 0; too short: logged, 0.
float StarUpValue(const std::string& bonus, int k);
// Soul bonus at a soul level (levels above 3 count as 3).
float SoulLvUpValue(const std::string& bonus, int soulLevel);
// Experience needed to reach targetLevel; a tier beyond the listed values
// throws engine::IndexOutOfRangeException.
int ExpNeedForLevel(const TankDataClass& hero, int targetLevel);

// The six transfer points by name (At1..At3, Bt1..Bt3); null for another name.
const std::string* TransferPointText(const TankDataClass& hero, std::string_view point);
// The 3 trigger references of a taken transfer point; empty for no transfer,
// and (logged) for a point that does not hold exactly 3.
std::vector<std::string> TransferPointTriggers(const TankDataClass& hero, int chKey, std::string_view point);
// A trigger reference: "=N" names row N of the hero trigger table, "N" of the
// transfer trigger table.
struct TriggerRef {
  bool heroTable = false;
  int line = 0;
};
TriggerRef ParseTriggerRef(std::string_view ref);
// A transfer entry as the skill slots read it: blanks dropped; with a "=" anywhere
// the first character goes and the row is of the hero trigger table; the rest
// must be decimal digits of 0..32767. None for anything else.
std::optional<TriggerRef> ReadTriggerEntry(std::string_view entry);
