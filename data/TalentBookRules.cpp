/*
 * Talent book arithmetic for EXP, gold and star copies, computed from fixed tables indexed by
 * quality, plus the check that a book suits a hero. The functions hold no state; the star lookup
 * sums the per-star copy counts, so the two agree.
 */
#include "data/TalentBookRules.h"

#include <algorithm>

#include "data/ListText.h"

namespace {
constexpr int kLevelStep = 5;
}  // namespace

int TalentLevelUpNeedExp(int targetLevel, int quality) {
  static const int kLow[] = {50, 250, 1600, 7100};
  static const int kQ3[] = {200, 1000, 6900, 23400};
  static const int kQ4[] = {500, 2500, 16000, 48500};
  if (quality < 0 || quality > 4) return 0;
  if (targetLevel < kLevelStep || targetLevel > kTalentMaxLevel || targetLevel % kLevelStep != 0)
    return 0;
  const int* t = quality == 4 ? kQ4 : (quality == 3 ? kQ3 : kLow);
  // Level 10 at quality 3 reads kQ3[10 / 5 - 1], which is 1000; the checks above keep the index
  // within 0..3.
  return t[targetLevel / kLevelStep - 1];
}

int TalentLevelUpNeedGold(int targetLevel, int quality) {
  static const int kPrices[5][4] = {{1000, 3000, 6000, 8000},
                                    {2000, 4000, 7000, 10000},
                                    {5000, 10000, 20000, 30000},
                                    {10000, 30000, 50000, 70000},
                                    {30000, 90000, 150000, 200000}};
  // A quality outside 0..3 takes the last row, unlike the EXP lookup, which gives 0.
  const int* band = kPrices[quality >= 0 && quality <= 3 ? quality : 4];
  // Beyond the top level the price would only grow; clamp so no sum overflows.
  const int top = std::min(targetLevel, kTalentMaxLevel * 5);
  int sum = 0;
  // Level 6 at quality 0 costs 4 * 1000 + 3000 = 7000.
  for (int i = 2; i <= top; ++i) sum += band[i <= 5 ? 0 : i <= 10 ? 1 : i <= 15 ? 2 : 3];
  return sum;
}

int TalentFullStarCopyExp(int quality) {
  static const int kExp[] = {20, 35, 50, 300, 1800};
  return quality >= 0 && quality <= 4 ? kExp[quality] : 0;
}

int TalentStarNeedCopies(int star, int quality) {
  if (star < 2) return 0;
  const int base = quality == 4 ? 1 : (quality == 3 ? 2 : 4);
  // The price doubles per star; capping the star bounds the shift.
  return base << (std::min(star, kTalentMaxStar) - 2);
}

int TalentStarFromCopies(int copies, int quality) {
  int star = 1, need = 0;
  for (int s = 2; s <= kTalentMaxStar; ++s) {
    // `need` is cumulative: at quality 3 the thresholds are 2, 6, 14 and 30, so 7 copies give star
    // 3.
    need += TalentStarNeedCopies(s, quality);
    if (copies >= need) star = s;
  }
  return star;
}

bool TalentWorksForHero(const TalentDataClass& talent, int talentLine, const std::string& heroRecomLines) {
  if (talent.b_recomAll) return true;
  for (int line : ListText::IntList(heroRecomLines))
    if (line == talentLine) return true;
  return false;
}
