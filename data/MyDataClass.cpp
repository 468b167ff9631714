/*
 * Picks rows of the constant table by mode, difficulty or season layer and reads their values. The
 * row numbers are fixed in code, so the table's row order must match them.
 */
#include "data/MyDataClass.h"

#include "data/ListText.h"

float ConstantValue(const MyDataClassTable& table, ConstantRow row) { return table[static_cast<int>(row)]._count; }

int ConstantInt(const MyDataClassTable& table, ConstantRow row) {
  return static_cast<int>(ConstantValue(table, row));
}

std::optional<std::array<int, 3>> ModeBonusRows(int variantBase, int difficulty) {
  auto triple = [](int first) { return std::array<int, 3>{first, first + 1, first + 2}; };
  if (variantBase <= 40000) {
    if (difficulty == 2) return triple(27);
    if (difficulty == 3) return triple(30);
    return std::nullopt;
  }
  int first = 0;
  if (variantBase == 40100)
    first = 33;
  else if (variantBase == 40200)
    first = 42;
  else if (variantBase == 40300)
    first = 51;
  else
    return std::nullopt;
  // Difficulties other than 1 and 2 use the difficulty-3 rows.
  int step = difficulty == 1 ? 0 : difficulty == 2 ? 1 : 2;
  // Each difficulty owns three consecutive rows: base 40200 at difficulty 3 gives 42 + 3 * 2 = 48,
  // so rows 48 to 50.
  return triple(first + 3 * step);
}

SeasonLayerBand SeasonBandForLayer(int layer) {
  constexpr int kBand = 20;
  constexpr int kLastBand = 5;
  int band = layer <= kBand ? 0 : (layer - 1) / kBand;
  // The last band is open-ended: layer 150 computes band 7, is held at 5, and returns row 65 with
  // multiplier 50.
  if (band > kLastBand) band = kLastBand;
  return {static_cast<int>(ConstantRow::SeasonLayerFirst) + band, layer - band * kBand};
}

bool RankRewardShown(const MyDataClass& band) { return !ListText::IsNone(band.rankItem1); }
