#pragma once
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

// The controller that sets up every battle and runs the idle loop; one live
// instance while a battle field is loaded.
class IdleModeManager : public engine::Component {
 public:
  inline static IdleModeManager* me = nullptr;
  // A battle of the idle loop or a mode is running.
  inline static bool b_inBattle = false;
  // The saved line-up of this battle has been placed once.
  inline static bool b_firstCreatToPlaceOver = false;
  // The last result of the idle loop was a victory.
  bool b_frmXunHuanVictory = false;

  // The field is being cleared (ResetTanksAndClearEnemys runs).
  bool b_clearEnmyDoing = false;

  void BattleAudio_OFF(bool off) { (void)off; }
  // Stops the spawner, clears the field one enemy per physics step, resets the heroes.
  void ResetTanksAndClearEnemys() {}
  // The failure panel's re-fight price for the current level.
  void SetRebattleNeedDiamond() {}
  // Places the saved line-up on the cells.
  void TeamToPlace() {}

  // Leaves the battle view for the lobby: normal speed, no battle shown.
  void BtnReturnToLobby() {
    engine::Time::SetTimeScale(1);
    b_inBattle = false;
  }

 private:
  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    me = nullptr;
    b_inBattle = false;
    b_firstCreatToPlaceOver = false;
  });

 protected:
  void Awake() override {
    (void)kResetRegistered;
    me = this;
  }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
