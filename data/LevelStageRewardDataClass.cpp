/*
 * Searches the stage reward table front to back for a level id; a table with null Rows also ends
 * at the logged -1.
 */
#include "data/LevelStageRewardDataClass.h"

#include "engine/core/Log.h"

int StageRewardLineForLevel(const LevelStageRewardDataClassTable& table, std::string_view levelId) {
  if (table.Rows)
    for (std::size_t i = 0; i < table.Rows->size(); ++i)
      if ((*table.Rows)[i].previousLevel == levelId) return static_cast<int>(i);
  engine::Debug::LogError("章节奖励表格填入的ID格式错误，找不到" + std::string(levelId));
  return -1;
}
