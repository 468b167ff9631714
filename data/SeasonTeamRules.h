#pragma once
#include <algorithm>

// The Season line-up's size, which the team screen offers and the backend keeps to.
namespace season_team {

constexpr int kFewest = 3, kMostBeforeTop = 9, kMost = 12;
// From this next layer on every slot is open.
constexpr int kAllSlotsLayer = 20;

// The usable slots for the next Season layer (0 before the first clear).
constexpr int OpenSlots(int nextLayer) {
  if (nextLayer < 2) return kFewest;
  if (nextLayer < kAllSlotsLayer) return std::min(nextLayer + 2, kMostBeforeTop);
  return kMost;
}

}  // namespace season_team
