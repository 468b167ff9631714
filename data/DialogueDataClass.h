#pragma once
#include <string>

#include "data/DataTable.h"

// Story dialogue line; a dialogue table plays line after line.
#define DialogueDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, _wave, 0) \
  X(float, _triggerWvTime, 0.0f) \
  X(std::string, headPath, "") \
  X(std::string, des1, "") \
  X(std::string, des2, "") \
  X(std::string, des3, "") \
  X(int, _guideShowID, 0) \
  X(std::string, _lessTaskID, "")
VARO_ROW(DialogueDataClass, DialogueDataClass_FIELDS)
static_assert(DialogueDataClass::kFieldCount == 9);
