#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Skill trigger of a hero, weapon or transfer point.
#define SkillTriggerDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, description, "") \
  X(std::string, tip_des, "") \
  X(::TriggerIs, triggerIs, ::TriggerIs::attacking) \
  X(float, _tiFloat, 0.0f) \
  X(float, CD, 0.0f) \
  X(bool, InBattleGo, false) \
  X(::Target, target, ::Target::firstEnemy) \
  X(::AttackMode, atkMode, ::AttackMode::one) \
  X(int, pID1, 0) \
  X(float, pID1duration, 0.0f) \
  X(int, pID2, 0) \
  X(float, pID2duration, 0.0f) \
  X(int, pID3, 0) \
  X(float, pID3duration, 0.0f) \
  X(std::string, icon, "") \
  X(std::string, readyEffect, "") \
  X(float, readyEf_life, 0.0f) \
  X(std::string, hitEffect, "") \
  X(float, hitEf_life, 0.0f) \
  X(std::string, debuffEffect, "") \
  X(float, debuff_life, 0.0f) \
  X(bool, needSlider, false) \
  X(bool, noAni, false)
VARO_ROW(SkillTriggerDataClass, SkillTriggerDataClass_FIELDS)
static_assert(SkillTriggerDataClass::kFieldCount == 25);

// atkEvery triggers fire every whole part of _tiFloat attacks; every other kind
// has no count limit (99).
inline constexpr int kNoTriggerCountLimit = 99;
int TriggerCountLimit(const SkillTriggerDataClass& trigger);
// timeEvery triggers fire every _tiFloat seconds; every other kind has no cycle (0).
float TriggerTimeCycle(const SkillTriggerDataClass& trigger);
