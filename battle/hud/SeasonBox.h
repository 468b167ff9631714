#pragma once
#include "engine/core/Component.h"

// The Season and XunHuan equipment bar shop of the battle HUD.
class SeasonBox : public engine::Component {
 public:
  void InitMe() {}
  void ClearTankBar() {}
  void CreatXunHuanBar() {}
  void ShowXunHuanSesoBoxPannel() {}
  void ResetBarAtt() {}
  void OreChange(int _cost, bool b_minus) {
    (void)_cost;
    (void)b_minus;
  }
  // Season only: opens the next cells after a wave.
  static void Season_WaveOverSet(int _waveOver) { (void)_waveOver; }
};
