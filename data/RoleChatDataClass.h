/*
 * Declares the row tying a chat line to its trigger and probability; missing fields default to
 * WaveStart and 0.
 */
#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/RowEnums.h"

// Hero battle chat line.
#define RoleChatDataClass_FIELDS(X) \
  X(::RoleChatTrigger, trigger, ::RoleChatTrigger::WaveStart) \
  X(float, _probability, 0.0f) \
  X(std::string, des, "") \
  X(std::string, tip_des, "")
VARO_ROW(RoleChatDataClass, RoleChatDataClass_FIELDS)
static_assert(RoleChatDataClass::kFieldCount == 4);
