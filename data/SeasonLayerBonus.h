#pragma once

// The extra drop of a Season layer, shared by the level pop-up and the local
// backend so that both show and grant the same: 25 gems (item 46) and one coin
// (item 4) for every five layers, counted in single precision as the pop-up does.
inline long long SeasonLayerBonus(long long item, long long layer) {
  const float f = static_cast<float>(layer) / 5.0f;
  if (item == 46) return static_cast<long long>(f * 25.0f);
  if (item == 4) return static_cast<long long>(f);
  return 0;
}
