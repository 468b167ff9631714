#pragma once
#include <map>
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Talent book; its row index is the talent line.
#define TalentDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _typeID, 0) \
  X(::Quality, quality, ::Quality::Q0) \
  X(::DesType, desType_3, ::DesType::isPer) \
  X(int, attID_3, 0) \
  X(float, _att_3, 0.0f) \
  X(float, _oneLvAtt_3, 0.0f) \
  X(std::string, starAddAtts_3, "") \
  X(::DesType, desType, ::DesType::isPer) \
  X(int, attID_main, 0) \
  X(std::string, _att, "") \
  X(std::string, tupoAtts, "") \
  X(std::string, starAddAtts, "") \
  X(int, attID_2, 0) \
  X(float, _att_2, 0.0f) \
  X(int, _min, 0) \
  X(int, _max, 0) \
  X(std::string, des, "") \
  X(std::string, tip_des, "") \
  X(int, _mostUse, 0) \
  X(TavuEngine::ImageRef, icon, {}) \
  X(bool, b_recomAll, false)
VARO_ROW(TalentDataClass, TalentDataClass_FIELDS)
static_assert(TalentDataClass::kFieldCount == 23);

// Break-through bonus at a talent level: entry min(level, 20) / 5 of tupoAtts,
// 0 when the list has fewer than 5 entries.
float TalentBreakThroughBonus(const TalentDataClass& talent, int level);
// Value k of a star list; star 0: 0; a list shorter than the star is logged, 0.
float TalentStarValue(const std::string& starList, int star);
// Adds a talent's battle bonuses by attribute id: main and second attribute
// only when the talent is recommended for the hero; the third for every hero
// when _att_3 is not 0.
void AddTalentBonuses(const TalentDataClass& talent, int level, int star, bool recommended,
                      std::map<int, float>& bonuses);
