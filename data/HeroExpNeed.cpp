/*
 * Computes the experience for one level-up as a band's base plus its growth times the levels
 * passed since the band's start. Both lists are parsed on every call, and one too short for the
 * band needed throws instead of reading past its end.
 */
#include "data/HeroExpNeed.h"

#include <vector>

#include "data/ListText.h"
#include "engine/core/Exceptions.h"

namespace {
int At(const std::vector<int>& v, int i) {
  if (i < 0 || i >= static_cast<int>(v.size())) throw engine::IndexOutOfRangeException();
  return v[static_cast<std::size_t>(i)];
}
}  // namespace

int HeroExpNeed(std::string_view expBase, std::string_view expGrowing, int targetLevel) {
  const std::vector<int> base = ListText::IntList(expBase);
  const std::vector<int> growing = ListText::IntList(expGrowing);
  const int T = targetLevel;
  // The base changes band at 100, 200, ...; the growth one level later.
  const int baseTier = T < 100 ? 0 : T < 200 ? 1 : T < 300 ? 2 : T < 400 ? 3 : 4;
  const int need = At(base, baseTier);
  // At a band's first level no growth has built up, so the growth list is not read.
  if (T == 101 || T == 201 || T == 301 || T == 401) return need;
  int tier = 0, start = 1;
  if (T > 401) {
    tier = 4, start = 401;
  } else if (T > 301) {
    tier = 3, start = 301;
  } else if (T > 201) {
    tier = 2, start = 201;
  } else if (T > 101) {
    tier = 1, start = 101;
  }
  // For T = 250 this is base[2] + growing[2] * 49, as the band starts at 201.
  return need + At(growing, tier) * (T - start);
}
