/*
 * Tasks that share both type and id share one progress key.
 */
#include "data/TaskDataClass.h"

std::string TaskProgressKey(const TaskDataClass& task) {
  return std::to_string(static_cast<int>(task.type)) + "=" + task.id;
}
