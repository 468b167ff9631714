#include "levels/UI_AutoIncome.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/flow/BattleGoldBagManager.h"
#include "engine/core/Log.h"

namespace {
constexpr int kMostOfflineMinutes = 480;
constexpr double kMallShare = 0.1;
}  // namespace

void UI_AutoIncome::CreatBattleGoldBag(int minutes) {
  const int m = static_cast<int>(std::floor(std::min(minutes, kMostOfflineMinutes) * kMallShare));
  engine::Debug::Log("实际相差" + std::to_string(minutes) + ", 他的10%是(也就是有效分钟) " + std::to_string(m));
  if (BattleGoldBagManager::Ac_CreatMallGold) BattleGoldBagManager::Ac_CreatMallGold(m);
}
