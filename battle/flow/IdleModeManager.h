#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"
#include "state/LevelMode.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class MapCube;
class TankAI;

// The battle controller of the main scene: enters the idle loop when the scene
// starts, switches between the battle and the lobby view, sets up every later
// battle in place, re-fights or lowers a lost XunHuan level and places the
// saved line-up. One live instance, `me`.
class IdleModeManager : public engine::Component {
 public:
  inline static IdleModeManager* me = nullptr;
  // The battle view is shown (not the lobby); gates the battle frame loop.
  inline static bool b_inBattle = false;
  // The battle being set up follows a XunHuan victory.
  inline static bool b_frmXunHuanVictory = false;
  // The saved line-up has been placed once since the last set-up.
  inline static bool b_firstCreatToPlaceOver = false;

  // Diamonds the current re-fight costs.
  int _rebattleNeedDiamond = 0;
  // The field is being cleared (ResetTanksAndClearEnemysIE runs).
  bool b_clearEnmyDoing = false;
  // The one running in-place set-up, whichever entry started it.
  engine::RoutineHandle co_readySetNextBattle;

  // ---- scene references ----
  std::vector<engine::Ref<engine::GameObject>> inBattleGoShows;
  engine::Ref<engine::GameObject> btn_rebattleUseAD, btn_rebattleUseDiamond;
  engine::Ref<engine::Text> tx_rebattleNeedDiamond;
  engine::Ref<engine::GameObject> btn_AutoBattle;
  engine::Ref<engine::GameObject> levelPlane, show_level40000, show_level40100, show_level40200, show_level40300;
  engine::Ref<engine::GameObject> mp_rolesLevelUp;
  // Set by the main scene: the scene start enters the idle loop.
  bool runLoginBattleOnStart = false;

  // ---- scene start and views (IdleModeManager.cpp) ----
  void LoginBattleMode();
  void NormalModeGoBattle();
  void BattleAudio_OFF(bool b_Off);
  void FrmVictorySetShowStep1();
  void FrmVictorySetShowStep2();
  void BtnReturnToBattle() { ShowBattleUIAndReturnBattle(); }
  void ShowBattleUIAndReturnBattle();
  void BtnReturnToLobby() { HideBattleUIAndReturnLobby(); }
  void HideBattleUIAndReturnLobby();
  void UpdateOtherSystem();
  void BtnCallRoleLevelUpMp();
  void ShowAutoBattleCountTime(engine::Slider* slider_autoBattle, bool b_isVictory);
  static bool B_isXunHuanMode();

  // ---- level switch and in-place set-up (IdleModeManager_setup.cpp) ----
  void BtnGoToOtherDiffXunHuan(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason);
  void ChangeToOtherLevel(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason);
  void CheckXunHuanGoSeasonTeamEnouth(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason);
  static bool B_isNowLevel(int _diff, int _type, LevelMode mode);
  static bool B_seasonModeTeamRolNotEnouth(LevelMode mode);
  static bool NeedReloadToLobby(LevelMode mode);
  engine::Routine ReadySetNextBattleIE(LevelMode mode);
  void GoBattle();
  // Stops the spawner, clears the field one enemy per physics step, resets the heroes.
  void ResetTanksAndClearEnemys();
  engine::Routine ResetTanksAndClearEnemysIE();
  static void ChekHideTank(TankAI* tankAI);

  // ---- line-up placement (IdleModeManager_setup.cpp) ----
  void TeamToPlace();
  engine::Routine TeamToPlaceIE();
  void BuildTank_UserTeam(int _mapCubeID, int chKey, const std::vector<MapCube*>& maps);
  void NewRoleToPlace(int _tankLine, int chKey);

  // ---- re-fight and failure panel (IdleModeManager_rebattle.cpp) ----
  // The failure panel's re-fight price for the current level.
  void SetRebattleNeedDiamond();
  // The counter text split at "=": level identifier and count; none when empty.
  std::vector<std::string> LoadXunHuanReBattleCount() const;
  void SaveXunHuanReBattleCount();
  void ClearXunHuanReBattleCount();
  void BtnFailureToMinustLevel() { FailureToMinustLevel(); }
  void FailureToMinustLevel();
  void BtnFailureToNowLevel(bool b_useDiamond);
  void Server_RebattleNowLevel();
  void ADOver_FailureToToNowLevel() { FailureToToNowLevel(); }
  void FailureToToNowLevel();
  void ToTargetXunHuanLevel(int _xh_nowLine, bool b_frmFailure);
  void VictoryRestartLevel();
  void NewLevelOpenCheck();
  void UICloseAndClears();
  void DleayShowXunHuanBar();
  // A "RebattleNowLevel" request is waiting for its answer.
  bool RebattleAsking() const { return b_rebattleAsking; }
  // Diamonds a "RebattleNowLevel" answer charged: 0 for a missing answer (`empty`
  // set) and, logged, for one that is no count of at least 0.
  static int RebattleCharge(const std::optional<platform::backend::Json>& answer, bool& empty);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Starts ReadySetNextBattleIE unless one is running (then logged); false when refused.
  bool StartSetUp(LevelMode mode);
  engine::Routine IdelCoinUpDoingIE();
  engine::Routine RebattleGiveUpWatchIE();
  // A set-up is running: logged, true.
  bool RefuseWhileSettingUp() const;
  void RebattleAnswered(int charged, bool empty);
  // The re-fight count of the counter when it names the current level; -1 otherwise.
  int CurrentLevelRebattleCount() const;

  bool b_rebattleAsking = false;
  engine::RoutineHandle co_clearEnemys, co_teamToPlace, co_coinUpWait;

  inline static const bool kResetRegistered = engine::ProcessState::Register([] {
    me = nullptr;
    b_inBattle = false;
    b_frmXunHuanVictory = false;
    b_firstCreatToPlaceOver = false;
  });
};
