#pragma once
#include <string>

#include "data/DataTable.h"

// Passive effect of a trigger, or an enemy skill.
#define PassiveSkillDataClass_FIELDS(X) \
  X(int, _index, 0) \
  X(std::string, selfName, "") \
  X(int, _typeID, 0) \
  X(std::string, face, "") \
  X(std::string, hitName, "") \
  X(std::string, description, "") \
  X(float, _float, 0.0f) \
  X(int, _int, 0) \
  X(bool, levelAdd, false) \
  X(bool, b_getSkillDmg, false) \
  X(bool, b_getSkillZY, false) \
  X(int, _special, 0)
VARO_ROW(PassiveSkillDataClass, PassiveSkillDataClass_FIELDS)
static_assert(PassiveSkillDataClass::kFieldCount == 12);

// An enemy halo whose face is "E" acts on heroes; any other on fellow enemies.
inline bool HaloActsOnHeroes(const PassiveSkillDataClass& skill) { return skill.face == "E"; }
