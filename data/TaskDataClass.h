#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/DialogueDataClass.h"
#include "data/RowEnums.h"

// Task of the main, branch, daily or weekly list.
#define TaskDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(std::string, des, "") \
  X(std::string, tip_des, "") \
  X(::TaskType, type, ::TaskType::assignLevelOver) \
  X(std::string, id, "") \
  X(int, _needCoun, 0) \
  X(std::string, factorID, "") \
  X(std::string, item1, "") \
  X(std::string, item2, "") \
  X(std::string, item3, "") \
  X(int, _star, 0) \
  X(std::string, story, "") \
  X(TavuEngine::HolderRef<DialogueDataClassObject>, dialogueData, {}) \
  X(int, _guideID, 0)
VARO_ROW(TaskDataClass, TaskDataClass_FIELDS)
static_assert(TaskDataClass::kFieldCount == 15);

// Progress key of a task: its type's number and its id joined by "=".
std::string TaskProgressKey(const TaskDataClass& task);
// An id of "replace" keeps the highest progress reported instead of adding.
inline bool TaskKeepsHighest(const TaskDataClass& task) { return task.id == "replace"; }
