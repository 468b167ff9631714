/*
 * Declares a skill row that mixes texts, numbers, two flags and an icon reference, each with a
 * default for when the asset leaves it out.
 */
#pragma once
#include <string>

#include "data/DataTable.h"

// Commander skill of the battle bar; the ad merchant's offers use the same columns.
#define SkillDataClass_FIELDS(X) \
  X(std::string, skillName, "") \
  X(std::string, tip, "") \
  X(int, _needLevelOpen, 0) \
  X(std::string, hint, "") \
  X(float, _float1, 0.0f) \
  X(float, _float2, 0.0f) \
  X(float, _float3, 0.0f) \
  X(float, _float4, 0.0f) \
  X(float, _lockTime, 0.0f) \
  X(int, _maxCount, 0) \
  X(std::string, skillmodel, "") \
  X(std::string, skillImage, "") \
  X(TavuEngine::ImageRef, icon, {}) \
  X(bool, b_groundLight, false) \
  X(bool, b_tableLight, false) \
  X(std::string, clickAudio, "") \
  X(std::string, attackAudio, "") \
  X(std::string, des, "") \
  X(std::string, tip_des, "")
// In the quick reader a null is accepted for icon but not for skillImage, which is plain text.
VARO_ROW(SkillDataClass, SkillDataClass_FIELDS)
static_assert(SkillDataClass::kFieldCount == 19);
