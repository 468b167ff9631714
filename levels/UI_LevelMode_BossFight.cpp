/*
 * Shows the plays left for BossFight and keeps them in step with the save's hasBossFightData,
 * which AwakeSet reads and the two count methods update after a play.
 */
#include "levels/UI_LevelMode_BossFight.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "levels/LevelModeCounts.h"
#include "state/SaveManager.h"

namespace {
constexpr const char* kRemain = "remainCount";
constexpr const char* kDayCount = "dayCount";
}  // namespace

void UI_LevelMode_BossFight::AwakeSet() {
  SaveManager* s = SaveManager::me;
  if (s) LevelModeCounts::ShowTimeLeft(tx_reaminSeasonTime.get(), s->bossFightOverTime);
  _remainCount = kMaxCount;
  // A missing or unreadable count means a full set of three plays, and a negative one is raised to
  // 0 below.
  if (s) _remainCount = LevelModeCounts::Read(s->hasBossFightData, kRemain).value_or(kMaxCount);
  _remainCount = std::max(_remainCount, 0);
  ShowCount();
  if (_remainCount == 0) LevelModeCounts::LockBtn(btn_goBattle.get());
}

void UI_LevelMode_BossFight::ShowCount() {
  if (tx_remainCount) tx_remainCount->SetText(std::to_string(_remainCount));
}

void UI_LevelMode_BossFight::DayCountAdd() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  const int used = LevelModeCounts::Read(s->hasBossFightData, kDayCount).value_or(0);
  // A string key needs a JSON object, so other content is replaced first. A missing count reads as
  // 0, and the first play stores the text "1".
  if (!s->hasBossFightData.is_object()) s->hasBossFightData = SaveManager::Json::object();
  s->hasBossFightData[kDayCount] = std::to_string(used + 1);
}

void UI_LevelMode_BossFight::MinusLocalCount() {
  // Stops at 0, so an extra call does not save a negative count.
  _remainCount = std::max(_remainCount - 1, 0);
  if (SaveManager* s = SaveManager::me) LevelModeCounts::Write(s->hasBossFightData, kRemain, _remainCount);
  ShowCount();
  engine::Debug::Log("次数 - 1 成功");
}
