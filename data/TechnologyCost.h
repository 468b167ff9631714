#pragma once
#include <array>
#include <cmath>

#include "data/ListText.h"
#include "data/TechnologyDataClass.h"

// The cost of technology levels, shared by the screen and the backend so both
// charge the same count.
namespace technology {

// One growth factor per band of 300 levels; missing or unreadable ones are 0.
using Factors = std::array<float, 10>;

inline Factors ReadFactors(const TechnologyDataClass& row) {
  Factors out{};
  const auto parts = ListText::Split(row.needUp, '|');
  for (std::size_t i = 0; i < out.size() && i < parts.size(); ++i) out[i] = ListText::FloatOr0(parts[i]);
  return out;
}

// Band of level step i: 2..300 -> 0, 301..600 -> 1, ...; past the last band the last factor holds.
inline int Band(int i) {
  const int k = (i + 299) / 300 - 1;
  return k < 0 ? 0 : (k > 9 ? 9 : k);
}

// Count of the cost item for raising a node from `level` to `level` + 1:
// the base grown by each band's factor, step by step in single precision, then truncated.
inline int NeedCount(int level, int needGold, const Factors& factors) {
  float c = static_cast<float>(needGold);
  for (int i = 2; i <= level + 1; ++i) c = c * (1.0f + factors[static_cast<std::size_t>(Band(i))]);
  if (!(c < 2147483647.0f)) return 2147483647;
  return static_cast<int>(std::trunc(c));
}

}  // namespace technology
