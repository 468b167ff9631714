// Names and identifiers of the XunHuan variants, as the result panels show them.
#include <string>

#include "data/ListText.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"

namespace {
constexpr int kFirstVariant = 40000;
constexpr int kLastVariant = 40300;
constexpr int kVariantStep = 100;
}  // namespace

std::string LevelData::GetXunHuanLevelName(const std::string& levelID, int type) {
  const auto parts = ListText::Split(levelID, '|');
  const std::string difficulty = parts.empty() ? "1" : parts[0];
  // Integer division later drops the line within a variant: "2|40205" with type 0 gives 205 / 100
  // + 1 = 3, so the name is "2-3".
  if (type == 0) type = parts.size() >= 2 ? ListText::IntOr0(parts[1]) : kFirstVariant;
  return difficulty + "-" + std::to_string((type - kFirstVariant) / kVariantStep + 1);
}

std::string LevelData::NextTypeLevelID() {
  const SaveManager* s = SaveManager::me;
  if (!s) return std::to_string(1) + "|" + std::to_string(kFirstVariant);
  const auto parts = ListText::Split(s->_getLevelID, '|');
  const int difficulty = parts.empty() ? 1 : ListText::IntOr0(parts[0]);
  // The difficulty comes from the played identifier, not from the selection: "1|40307" in variant
  // 40300 leads to "2|40000", while variant 40100 leads to 40200 at the same difficulty.
  if (s->_xunhuanTypeMinus >= kLastVariant) return std::to_string(difficulty + 1) + "|" + std::to_string(kFirstVariant);
  return std::to_string(difficulty) + "|" + std::to_string(s->_xunhuanTypeMinus + kVariantStep);
}
