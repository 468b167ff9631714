#pragma once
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
  void OreChange(int _cost, bool b_minus) {
    (void)_cost;
    (void)b_minus;
  }
  // Season only: opens the next cells after a wave.
  static void Season_WaveOverSet(int _waveOver) { (void)_waveOver; }
};
