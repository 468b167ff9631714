#pragma once
#include <algorithm>
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SeasonRandomRole;

// The Season and XunHuan equipment bar shop of the battle HUD.
class SeasonBox : public engine::Component {
 public:
  // The Season starting-hero panel.
  engine::Ref<SeasonRandomRole> seasonRandomRole;
  void InitMe() {}
  // Takes the Season bar at index off the touched hero.
  void UNEquipAction(int index) { (void)index; }
  void ClearTankBar() {}
  void CreatXunHuanBar() {}
  void ShowXunHuanSesoBoxPannel() {}
  void ResetBarAtt() {}
  // The battle's ore: spent (b_minus) or added, never below 0.
  int _remainOre = 0;
  void OreChange(int _cost, bool b_minus) {
    const long long next = static_cast<long long>(_remainOre) + (b_minus ? -1LL : 1LL) * _cost;
    _remainOre = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  }
  // Season only: opens the next cells after a wave.
  static void Season_WaveOverSet(int _waveOver) { (void)_waveOver; }
};
