#pragma once
#include <array>
#include <optional>
#include <string>

#include "data/DataTable.h"

// Constant or keyed row.
#define MyDataClass_FIELDS(X) \
  X(std::string, type, "") \
  X(float, _count, 0.0f) \
  X(std::string, rankItem1, "") \
  X(std::string, rankItem2, "")
VARO_ROW(MyDataClass, MyDataClass_FIELDS)
static_assert(MyDataClass::kFieldCount == 4);

// Fixed rows of the constant table.
enum class ConstantRow : int {
  ChongTuStartGold = 0,
  ChongTuPopulation = 1,
  ChongTuBaseUpgradeStep = 2,
  ChongTuBaseUpgradeBase = 3,
  SupplyBaseHp = 4,
  FullLevelPoints = 5,
  HeroLevelCap = 11,
  ChongTuEnemyLevelBase = 22,
  ChongTuEasyHeroLevelMinus = 23,
  ChongTuHardHeroLevelPlus = 24,
  ChongTuShopMonsterLevel = 25,
  ChongTuMidHeroLevelPlus = 26,
  SeasonLayerFirst = 60,
  SeasonXunHuanLevel = 66,
};
// A constant is the _count of its row; as a whole number, its fraction dropped.
float ConstantValue(const MyDataClassTable& table, ConstantRow row);
int ConstantInt(const MyDataClassTable& table, ConstantRow row);
// Enemy bonus rows (hit points, defence, damage) of the modes other than Season,
// ChongTu and Challenge, by XunHuan variant base and difficulty; null: no bonus.
std::optional<std::array<int, 3>> ModeBonusRows(int variantBase, int difficulty);
// Season per-layer bonus: the row of the layer's band and the layer within it.
struct SeasonLayerBand {
  int row = 0;
  int multiplier = 0;
};
SeasonLayerBand SeasonBandForLayer(int layer);
// A rank band row is shown only with a first reward.
bool RankRewardShown(const MyDataClass& band);
