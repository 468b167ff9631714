// The steps the XunHuan loop takes through the level tables.
#include <string>

#include "data/ListText.h"
#include "engine/core/Log.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

namespace {
constexpr int kFirstVariant = 40000;
constexpr int kLastVariant = 40300;
constexpr int kVariantStep = 100;
}  // namespace

std::string LevelData::NextLevelID() {
  const SaveManager* s = SaveManager::me;
  if (!s) return {};
  const auto parts = ListText::Split(s->_getLevelID, '|');
  const std::string difficulty = parts.empty() ? "1" : parts[0];
  const int number = parts.size() >= 2 ? ListText::IntOr0(parts[1]) : 0;
  return difficulty + "|" + std::to_string(number + 1);
}

// The chosen difficulty follows the wrap: the next table is read by it, and the
// level identifier by the played one, so both must name the same difficulty.
void LevelData::SetNextTypeLevelZero() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (s->_xunhuanTypeMinus >= kLastVariant) {
    s->_difficult += 1;
    s->_xunhuanSelectBattleDiff = s->_difficult;
    s->_xunhuanTypeMinus = kFirstVariant;
  } else {
    s->_xunhuanTypeMinus += kVariantStep;
  }
}

// The HUD parts the Season view swaps are not on this battle field yet.
void LevelData::XunHuanGoNextBattleNeedHideGUI() {}
