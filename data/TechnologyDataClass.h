#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Technology tree node.
#define TechnologyDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(::TechnologyType, techType, ::TechnologyType::_per) \
  X(int, _attType, 0) \
  X(TavuEngine::ImageRef, icon, {}) \
  X(float, _firstAtt, 0.0f) \
  X(float, _oneAtt, 0.0f) \
  X(int, _fullLevel, 0) \
  X(int, _changeLevel, 0) \
  X(int, _needItem, 0) \
  X(int, _needGold, 0) \
  X(std::string, needUp, "") \
  X(int, _typeID, 0) \
  X(std::string, factor, "") \
  X(std::string, des, "") \
  X(std::string, des_tip, "") \
  X(std::string, attEvery100, "")
VARO_ROW(TechnologyDataClass, TechnologyDataClass_FIELDS)
static_assert(TechnologyDataClass::kFieldCount == 16);

// A node's unlock condition from `factor`: "Role|N" (an owned hero at level N),
// "Level|N" (XunHuan layer N cleared) or "<line>|N" (that technology line at
// level N); a text without "|" sets none.
struct TechUnlock {
  enum class Kind { None, Role, Level, Technology };
  Kind kind = Kind::None;
  int line = 0;
  int level = 0;
};
TechUnlock ParseTechFactor(const TechnologyDataClass& node);
