#pragma once
#include <string>
#include <string_view>

#include "data/DataTable.h"

// Staged reward row: chapter-star rewards and milestone reward lists.
#define LevelStageRewardDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _needStar, 0) \
  X(std::string, previousLevel, "") \
  X(std::string, item1, "") \
  X(std::string, item2, "") \
  X(std::string, item3, "") \
  X(std::string, item4, "") \
  X(std::string, item5, "")
VARO_ROW(LevelStageRewardDataClass, LevelStageRewardDataClass_FIELDS)
static_assert(LevelStageRewardDataClass::kFieldCount == 9);

// The first stage row whose previousLevel names the level; -1 (logged) when none.
int StageRewardLineForLevel(const LevelStageRewardDataClassTable& table, std::string_view levelId);
