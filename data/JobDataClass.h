#pragma once
#include <string>

#include "data/DataTable.h"

// Job or mettle group of the synergy display.
#define JobDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, groupPavID, 0) \
  X(std::string, type, "") \
  X(std::string, description, "") \
  X(std::string, tip_des, "") \
  X(int, idJob1, 0) \
  X(int, idJob2, 0) \
  X(int, idJob3, 0) \
  X(int, idJob4, 0) \
  X(int, idJob5, 0) \
  X(int, idJob6, 0) \
  X(int, idJob7, 0)
VARO_ROW(JobDataClass, JobDataClass_FIELDS)
static_assert(JobDataClass::kFieldCount == 12);
