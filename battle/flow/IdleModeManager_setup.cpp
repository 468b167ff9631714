// The level switch, the in-place set-up of the next battle, field clearing and
// the placement of the saved line-up.
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/flow/SupplyHome.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/SkillButton.h"
#include "content/BundleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

constexpr const char* kSetUpRunning = "已又在执行中的co_readySetNextBattle";
constexpr const char* kSeasonTeam = "season";
// Cell IDs from 100 up mean table cells, lower ones ground cells: 103 is table cell 3, 7 is ground
// cell 7.
constexpr int kTableCellBase = 100;
constexpr float kVictoryPlaceGap = 1.3f;

GameManager* Gm() { return GameManager::gameManager; }
SaveManager* Save() { return SaveManager::me; }
LevelMode Mode() { return Save() ? Save()->levelMode : LevelMode::Normal; }

// Gives the cells in the group's child order and skips children that carry no MapCube. The
// pointers are not owned and hold only until the field is rebuilt, so callers should not keep them
// across a wait.
std::vector<MapCube*> CellsUnder(const engine::Ref<engine::Transform>& group) {
  std::vector<MapCube*> cells;
  if (!group) return cells;
  for (engine::Transform* t : group->children())
    if (auto* cell = t->gameObject()->GetComponent<MapCube>()) cells.push_back(cell);
  return cells;
}

// The cells of the field's table or ground as they stand now.
std::vector<MapCube*> FieldCells(bool table) {
  if (!MapCubeParent::me) return {};
  return CellsUnder(table ? MapCubeParent::me->tableMapCubeParent : MapCubeParent::me->groundMapCubeParent);
}

// Searches the heroes that have been created, retreated ones included, since MapCube leaves them
// in this list. Null means no such hero exists yet.
TankAI* CreatedHero(int chKey) {
  for (TankAI* hero : GameManager::list_CreatOverTanks)
    if (hero && hero->chKey == chKey) return hero;
  return nullptr;
}

// Places a created hero on a cell with the head button of its own cell.
void PlaceHero(TankAI* hero, MapCube* cell) {
  // A hero without a cell of its own, or whose cell has no head button, is left where it is.
  if (!Gm() || !hero->myMapCube || !hero->myMapCube->tankButton) return;
  Gm()->PlaceTank(cell, hero->myMapCube->tankButton->gameObject());
}

}  // namespace

// ---- level switch ----

bool IdleModeManager::B_isNowLevel(int _diff, int _type, LevelMode mode) {
  const SaveManager* s = Save();
  if (!s) return false;
  // Two XunHuan levels are the same only if both difficulty and type match, while Season equals
  // Season whatever the numbers. Other modes never count as the current level, so choosing one
  // always goes through the full switch.
  if (s->levelMode == LevelMode::XunHuan && mode == LevelMode::XunHuan)
    return _diff == s->_xunhuanSelectBattleDiff && _type == s->_xunhuanTypeMinus;
  return s->levelMode == LevelMode::Season && mode == LevelMode::Season;
}

// Picks the way to a level. The current level only leads back to its battle, XunHuan asks for
// confirmation, Season opens the team panel first, and other modes switch at once. Apart from the
// first case, these all end in ChangeToOtherLevel, the confirmed ones through a callback.
void IdleModeManager::BtnGoToOtherDiffXunHuan(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason) {
  if (B_isNowLevel(_diff, _type, mode)) {
    if (!b_inBattle) {
      if (UIManager::uiManager) UIManager::uiManager->SetAllPannelClose();
      BtnReturnToBattle();
    }
    return;
  }
  engine::Ref<IdleModeManager> self(this);
  if (mode == LevelMode::XunHuan) {
    UI_PopCom* pop = UI_PopCom::me;
    if (!pop) {
      engine::Debug::LogError("UI_PopCom == null: the level switch cannot be confirmed");
      return;
    }
    pop->CallPopCom(LG::St("L_tip_chongzhiLevel"), LG::St("L_queding"), std::string());
    // The pop-up is shared, so listeners from an earlier question have to go first; otherwise one
    // tap on OK would also run the earlier level change.
    pop->buttonOK.onClick.RemoveAllListeners();
    pop->buttonOK.onClick.AddListener([self, _diff, _type, mode] {
      if (self) self->ChangeToOtherLevel(_diff, _type, mode, false);
    });
    pop->buttonOK.onClick.AddListener([] {
      if (UI_PopCom::me) UI_PopCom::me->BtnCloseSet();
    });
    return;
  }
  if (mode == LevelMode::Season) {
    LevelData::BtnCreatTeamSettingPannel(kSeasonTeam, [self, _diff, _type, mode, b_frmXunHuanSeason] {
      if (self) self->ChangeToOtherLevel(_diff, _type, mode, b_frmXunHuanSeason);
    });
    return;
  }
  ChangeToOtherLevel(_diff, _type, mode, b_frmXunHuanSeason);
}

// True only for Season with too few heroes in the team. Missing team data counts as too few, so
// the switch is refused and not started with an empty line-up.
bool IdleModeManager::B_seasonModeTeamRolNotEnouth(LevelMode mode) {
  if (mode != LevelMode::Season) return false;
  const std::vector<int>* team =
      TeamDataManager::me ? TeamDataManager::me->dic_TeamDataOtherMode.Find(kSeasonTeam) : nullptr;
  if (!team) {
    engine::Debug::LogError("没有阵容数据");
    return true;
  }
  return static_cast<int>(team->size()) < LevelData::_SeasonTeamOpenCount();
}

// Leaving Season or BossFight for another mode goes through the lobby, not through the in-place
// set-up. Staying within either mode, or entering Season from XunHuan, needs no reload.
bool IdleModeManager::NeedReloadToLobby(LevelMode mode) {
  const LevelMode now = Mode();
  return (now == LevelMode::Season && mode != LevelMode::Season) ||
         (now == LevelMode::BossFight && mode != LevelMode::BossFight);
}

// Carries out the switch. The refusals come first, then the level data changes, then the set-up
// starts, because the set-up builds the battle from the saved data and would otherwise rebuild the
// old level.
void IdleModeManager::ChangeToOtherLevel(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason) {
  if (B_seasonModeTeamRolNotEnouth(mode)) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_countnotmath"), 3);
    return;
  }
  if (!b_inBattle) {
    if (UIManager::uiManager) UIManager::uiManager->SetAllPannelClose();
    BtnReturnToBattle();
  }
  if (NeedReloadToLobby(mode)) {
    if (SettingPanel::me) SettingPanel::me->RetrunToLobby();
    // On the way through the lobby the level data stays untouched: neither the target level nor
    // b_frmXunHuanSeason is recorded here.
    return;
  }
  // One set-up at a time: the level stays as it is while another is being set up.
  if (RefuseWhileSettingUp()) return;
  if (LevelData::me) LevelData::me->b_frmXunHuanSeason = b_frmXunHuanSeason;
  LevelData::ChangeDataToOtherLevel(_diff, _type, mode);
  if (SupplyHome::me) SupplyHome::me->CreatHpSlider();
  StartSetUp(mode);
  if (mode != LevelMode::XunHuan) BattleAudio_OFF(false);
  LevelData::SetLevelPlaneTexture(mode);
  if (mode != LevelMode::XunHuan && Save()) Save()->ClearAndUpload_ReadyToServerCoins();
  // The hook may be unset, so it is tested before the call.
  if (BattleGoldBagManager::Ac_AutoGetAll) BattleGoldBagManager::Ac_AutoGetAll();
}

void IdleModeManager::CheckXunHuanGoSeasonTeamEnouth(int _diff, int _type, LevelMode mode, bool b_frmXunHuanSeason) {
  // Always tested as Season, whatever mode is passed on; ChangeToOtherLevel by itself would test
  // the team only for a Season target.
  if (B_seasonModeTeamRolNotEnouth(LevelMode::Season)) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_countnotmath"), 3);
    return;
  }
  ChangeToOtherLevel(_diff, _type, mode, b_frmXunHuanSeason);
  if (LevelData::me && LevelData::me->teamSetting && UIManager::uiManager)
    UIManager::uiManager->SetClosePannel(LevelData::me->teamSetting.get());
}

// ---- in-place set-up ----

bool IdleModeManager::RefuseWhileSettingUp() const {
  if (!co_readySetNextBattle.running()) return false;
  engine::Debug::LogError(kSetUpRunning);
  return true;
}

// The stored coroutine handle is the lock: while it runs, each further request is refused. The
// result tells the caller whether the set-up has started.
bool IdleModeManager::StartSetUp(LevelMode mode) {
  if (RefuseWhileSettingUp()) return false;
  co_readySetNextBattle = StartCoroutine(ReadySetNextBattleIE(mode));
  return true;
}

// Rebuilds the battle in the running scene: stop the enemy waves, load the level data, clear the
// field, then start. The waiting mask stays up throughout, since the clearing spreads over many
// frames.
engine::Routine IdleModeManager::ReadySetNextBattleIE(LevelMode mode) {
  GameManager::_victoryID = 0;
  UIManager::openWait = true;
  if (EnemyOpen::me) EnemyOpen::me->StopIEnumerator();
  LevelData::SetDataToSaveManager(mode);

  engine::Debug::Log("开始清理残留的怪物, 士兵归位");
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasBlackMask();
  // Raised before the wait below, which ends only when ResetTanksAndClearEnemysIE lowers it as its
  // last state change.
  b_clearEnmyDoing = true;
  ResetTanksAndClearEnemys();
  while (b_clearEnmyDoing) co_await engine::NextFrame{};

  if (UIManager::uiManager) UIManager::uiManager->HideCanvasBlackMask();
  // Comes after the counter and level data have been updated, so the price belongs to the battle
  // about to start.
  SetRebattleNeedDiamond();
  // Heroes that already exist are reset in place: no line-up placement follows
  // to end the victory show, so it ends here.
  const bool placementFollows = GameManager::list_CreatOverTanks.empty();
  GoBattle();
  if (!placementFollows) {
    FrmVictorySetShowStep2();
    b_frmXunHuanVictory = false;
  }
  // No wait follows the release of the handle, so the lock, the waiting mask and the pause all end
  // in the same step.
  co_readySetNextBattle = {};
  UIManager::openWait = false;
  SaveManager::gamePause = false;
}

// ReadySetNextBattleIE calls this only after the clearing has ended, so the enemies of the last
// battle are gone and the heroes reset before the managers are initialised again.
void IdleModeManager::GoBattle() {
  if (MapCubeParent::me) MapCubeParent::me->MoveToNewLevelPos();
  if (GetWaypointManager::me) GetWaypointManager::me->Init();
  GameManager::b_startBattle = true;
  if (Gm()) Gm()->Init();
  if (MapCubeParent::me) MapCubeParent::me->ModeShow(-1);
  if (EnemyOpen::me) EnemyOpen::me->InitMe();
  if (SupplyHome::me) SupplyHome::me->CreatHpSlider();
  LevelData::ModeUGUIHidesAndShow();
}

// ---- field clearing ----

void IdleModeManager::ResetTanksAndClearEnemys() {
  // A clearing still under way is dropped and started over, so two passes never work on the same
  // enemies and heroes.
  StopCoroutine(co_clearEnemys);
  b_clearEnmyDoing = true;
  co_clearEnemys = StartCoroutine(ResetTanksAndClearEnemysIE());
}

engine::Routine IdleModeManager::ResetTanksAndClearEnemysIE() {
  if (EnemyOpen::me) EnemyOpen::me->StopIEnumerator();
  std::vector<engine::Ref<EnemyAI>> enemies;
  // Works on a copy, because enemies are removed during the loop and the real list may change in
  // the frames between.
  if (Gm()) enemies = Gm()->allEnemys;
  // One enemy per physics step keeps a crowded field from costing one long frame.
  for (auto& enemy : enemies) {
    // An enemy may have been destroyed during an earlier wait; its reference is then empty.
    if (!enemy) continue;
    enemy->ClearAndRemoveMe();
    co_await engine::WaitForFixedUpdate{};
  }
  // Copied because TankRevival leads to MapCube::AddToDic, which can append to this very list and
  // would break a loop over it.
  const std::vector<TankAI*> heroes = GameManager::list_CreatOverTanks;
  for (TankAI* hero : heroes) {
    if (!hero) continue;
    hero->GetSetAtt();
    hero->AWGetSkillTriggerData();
    // A revive slider marks a fallen hero, which its cell has to bring back and register again; a
    // hero without one is reset where it stands.
    if (!hero->relifeSlider)
      hero->ResetTank(false);
    else if (hero->myMapCube)
      hero->myMapCube->TankRevival();
    ChekHideTank(hero);
    hero->RebackAction();
  }
  if (Gm()) {
    // Also drops enemies that joined after the copy was taken.
    Gm()->allEnemys.clear();
    for (auto& b : Gm()->skillButtons)
      if (b) b->ClearCoolTime();
  }
  EnemyOpen::_enemyLife = 0;
  b_clearEnmyDoing = false;
  engine::Debug::Log("重置并清理完毕");
}

// Clears the hidden mark of a hero whose cell is listed among the occupied ones. It has to follow
// the revival, which enters the cell in that list.
void IdleModeManager::ChekHideTank(TankAI* tankAI) {
  if (!tankAI || !Gm() || !tankAI->myMapCube) return;
  for (auto& cell : Gm()->mapCubeList)
    if (cell.get() == tankAI->myMapCube.get()) {
      tankAI->b_iAmHideTank = false;
      return;
    }
}

// ---- line-up placement ----

void IdleModeManager::TeamToPlace() {
  // A placement still running is stopped first, so the same line-up is not placed by two
  // coroutines at once.
  StopCoroutine(co_teamToPlace);
  co_teamToPlace = StartCoroutine(TeamToPlaceIE());
}

engine::Routine IdleModeManager::TeamToPlaceIE() {
  // Remembered for the whole run: ReadySetNextBattleIE may lower b_frmXunHuanVictory during the
  // waits, and the mask hidden at the end must be the one shown here.
  const bool freezeMask = b_frmXunHuanVictory;
  if (UIManager* ui = UIManager::uiManager) freezeMask ? ui->ShowCanvasFreezeMask() : ui->ShowCanvasBlackMask();
  // While this is false, MapCube::BuildTank does not save the team, so a half-placed line-up
  // cannot overwrite the stored one.
  b_firstCreatToPlaceOver = false;
  while (!TeamDataManager::b_serverGetTeamDataOver) {
    engine::Debug::Log("等待获取阵容 yield return null");
    co_await engine::NextFrame{};
  }
  if (BundleManager::me) BundleManager::me->Load_Batlle_Ani_AB();

  const std::vector<int> owned = Save() ? Save()->haveChList : std::vector<int>{};
  for (int chKey : owned) {
    // Every owned hero takes its wait, in the line-up or not.
    if (b_frmXunHuanVictory)
      co_await engine::WaitForSeconds(kVictoryPlaceGap);
    else
      co_await engine::NextFrame{};
    // Looked up after the wait, so a change made to the line-up meanwhile is respected and no
    // pointer into the table is held across frames.
    const int* cellID = TeamDataManager::me ? TeamDataManager::me->dic_chKey_mapCubeID_My.Find(chKey) : nullptr;
    if (!cellID) continue;
    engine::Debug::Log("上阵" + std::to_string(chKey));
    // The field may have been rebuilt during the wait: its cells are looked up now.
    const bool table = *cellID >= kTableCellBase;
    BuildTank_UserTeam(*cellID, chKey, FieldCells(table));
  }

  if (UIManager* ui = UIManager::uiManager) freezeMask ? ui->HideCanvasFreezeMask() : ui->HideCanvasBlackMask();
  FrmVictorySetShowStep2();
  // From here on, placing a returning hero saves the team again.
  b_firstCreatToPlaceOver = true;
  b_frmXunHuanVictory = false;
  if (Gm()) Gm()->CheckRoleHeadCanAddToBattle();
}

// Finds the cell by name, so 103 looks for "P=3" and 7 for "G=7". The hero must already have been
// created; a missing cell, an occupied cell or an unknown hero is logged and skipped, and the rest
// of the line-up goes on.
void IdleModeManager::BuildTank_UserTeam(int _mapCubeID, int chKey, const std::vector<MapCube*>& maps) {
  const std::string name = _mapCubeID >= kTableCellBase ? "P=" + std::to_string(_mapCubeID - kTableCellBase)
                                                          : "G=" + std::to_string(_mapCubeID);
  MapCube* target = nullptr;
  for (MapCube* cell : maps)
    if (cell && cell->mapeCubeName == name) {
      target = cell;
      break;
    }
  if (!target) {
    engine::Debug::LogError("return targetMapcube == null" + std::to_string(_mapCubeID));
    return;
  }
  if (target->tankGO) {
    engine::Debug::LogError("targetMapcube.tankGO != null");
    return;
  }
  TankAI* hero = CreatedHero(chKey);
  if (!hero) {
    engine::Debug::LogError("找不到chKey" + std::to_string(chKey));
    return;
  }
  // Outside the victory show the entrance skips its jump-in.
  hero->b_OFFAudio = !b_frmXunHuanVictory;
  PlaceHero(hero, target);
}

// Puts a new hero on the first free cell that suits it. Heroes marked for the table go to table
// cells, those with any other place value to the ground; without hero data the table is used.
// _tankLine has to be a valid row of that data.
void IdleModeManager::NewRoleToPlace(int _tankLine, int chKey) {
  bool table = true;
  if (Save() && Save()->dataTankM && Save()->dataTankM->Table)
    table = (*Save()->dataTankM)[_tankLine].place == Place::Table;
  const std::vector<MapCube*> cells = FieldCells(table);
  MapCube* target = nullptr;
  for (MapCube* cell : cells)
    if (cell->mapeCubeName.find('=') != std::string::npos && !cell->tankGO) {
      target = cell;
      break;
    }
  if (!target) {
    engine::Debug::Log("没有可用MapCube,保持在背包当中");
    return;
  }
  if (TankAI* hero = CreatedHero(chKey)) PlaceHero(hero, target);
}
