/*
 * Sums _float per _skillD over the chosen lines; a line listed twice counts twice.
 */
#include "data/TraitsDataClass.h"

std::map<int, float> TraitsBonus(const TraitsDataClassTable& table, const std::vector<int>& chosen) {
  std::map<int, float> out;
  for (int line : chosen) {
    TraitsDataClass trait = table[line];
    out[trait._skillD] += trait._float;
  }
  return out;
}
