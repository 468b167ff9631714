/*
 * Derives star, next cost and leftover chips from the lifetime chip total and the quality, storing
 * nothing. Going from star s to s + 1 costs k * s chips, k being the quality's step factor, and
 * the other functions build on the star found that way.
 */
#include "data/HeroStar.h"

namespace HeroStar {

int StepFactor(int qualityID) {
  switch (qualityID) {
    case 0: return 8;
    case 1: return 5;
    case 2: return 2;
    default: return 1;
  }
}

// With quality 2 (k = 2) and 7 chips, taking off 2 and 4 leaves 1, and the next 6 does not fit, so
// the star is 3.
int GetChStar(int allChip, int qualityID) {
  const int k = StepFactor(qualityID);
  long long rest = allChip;
  for (int i = 1; i <= 8; ++i) {
    rest -= static_cast<long long>(k) * i;
    if (rest < 0) return i;
  }
  // All eight steps together cost 36 * k: that exact total is star 9, and one chip more gives the
  // surplus marker.
  return rest == 0 ? 9 : kStarSurplus;
}

int NextLevelNeedChip(int nextStar, int qualityID) {
  if (nextStar >= 10) return 999;
  return StepFactor(qualityID) * (nextStar - 1);
}

int NextStarUpNeed(int allChip, int qualityID) {
  const int star = GetChStar(allChip, qualityID);
  if (star == kStarSurplus) return 999;
  return NextLevelNeedChip(star + 1, qualityID);
}

int RemainChChip(int allChip, int qualityID) {
  const int star = GetChStar(allChip, qualityID);
  if (star <= 1) return allChip;
  // The smallest total reaching star s is k*s*(s-1)/2; the surplus marker needs one over star 9.
  const long long k = StepFactor(qualityID);
  // For 7 chips at quality 2, star 3 began at 2 * 3 * 2 / 2 = 6, which leaves 1.
  const long long threshold = star == kStarSurplus ? k * 36 + 1 : k * star * (star - 1) / 2;
  return static_cast<int>(allChip - threshold);
}

int SoulSublimeNeed(int qualityID) {
  switch (qualityID) {
    case 1: return 4000;
    case 2: return 800;
    case 3:
    case 4: return 60;
    default: return 5000;
  }
}

}  // namespace HeroStar
