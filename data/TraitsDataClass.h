#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Hero trait.
#define TraitsDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, tip, "") \
  X(int, _skillD, 0) \
  X(float, _float, 0.0f) \
  X(int, _needPoint, 0) \
  X(::DesType, desType, ::DesType::isPer) \
  X(std::string, description, "") \
  X(std::string, icon, "")
VARO_ROW(TraitsDataClass, TraitsDataClass_FIELDS)
static_assert(TraitsDataClass::kFieldCount == 8);
