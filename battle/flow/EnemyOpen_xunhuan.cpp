// The XunHuan idle loop of the wave spawner: the idle display, attempts at the
// next level, the level end, the end of a level table.
#include <string>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/BattleGoldBagManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/UI_BossItemShow.h"
#include "levels/UI_LevelStageReward.h"
#include "battle/hud/UI_XunHuanShowOver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "levels/LevelBoxGridShow.h"
#include "levels/LevelData.h"
#include "lobby/UI_DialogueGuide.h"
#include "lobby/UI_NewGameMask.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kFirstXunHuanLevel = "1|40000";
constexpr const char* kThirdXunHuanLevel = "1|40002";
constexpr const char* kNoWaveTable = "SaveManager.me.getWave==null，这个关卡可能没有模组";
constexpr float kGoNextLevelDelay = 2.2f;
constexpr float kShowNextWaveActionDelay = 3;
constexpr float kCameraToBattleSeconds = 3;
constexpr int kGoNextSound = 34;
constexpr float kBeforeRoundEnd = 2;
constexpr float kAfterWaveEndEffect = 4.2f;

SaveManager* Save() { return SaveManager::me; }

bool HasWaves(const std::shared_ptr<WaveDataClassObject>& wave) { return wave && wave->Table; }

// Row `line` of the XunHuan table in use; false (logged) when there is none.
bool XunHuanRow(int line, LevelDataClass& out) {
  const auto table = LevelData::GetXunHuanDataObject();
  if (!table || !table->Table) {
    engine::Debug::LogError("没有循环关卡表, line " + std::to_string(line));
    return false;
  }
  if (line < 0 || line >= table->Count()) {
    engine::Debug::LogError("循环关卡表没有该行, line " + std::to_string(line));
    return false;
  }
  out = (*table)[line];
  return true;
}

}  // namespace

// ---- the next-wave button and the attempt ----

void EnemyOpen::BtnToNextWave() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kGoNextSound);
  GameManager* gm = GameManager::gameManager;
  if (gm && gm->btn_goNextXHBattle)
    if (auto* animator = gm->btn_goNextXHBattle->GetComponent<engine::Animator>()) animator->SetTrigger("pressed");
  ShowWaveTip();
  SetToNextWave();
  if (gm) gm->HideRoleDragUI();
}

void EnemyOpen::SetToNextWave() {
  GameManager* gm = GameManager::gameManager;
  if (gm) {
    gm->HideAdvanceButton();
    gm->HideAllRoleLevelMark();
  }
  b_battleDoingToNextNewLevel = true;
  LevelData::XunHuanGoNextBattleNeedHideGUI();
  if (IdleModeManager::b_inBattle && IdleModeManager::me) IdleModeManager::me->BattleAudio_OFF(false);
  if (BattleGoldBagManager::Ac_AutoGetAll) BattleGoldBagManager::Ac_AutoGetAll();
  if (IdleModeManager::me) IdleModeManager::me->ResetTanksAndClearEnemys();
  // Plain delayed calls: the go-next banner's pause does not hold them. A second
  // start replaces the pending calls rather than stepping two levels.
  CancelInvoke("GoNextLevel");
  CancelInvoke("ShowNextWaveAction");
  Invoke("GoNextLevel", [this] { GoNextLevel(); }, kGoNextLevelDelay);
  Invoke("ShowNextWaveAction", [this] { ShowNextWaveAction(); }, kShowNextWaveActionDelay);
}

void EnemyOpen::GoNextLevel() {
  SaveManager* s = Save();
  if (s) pendingFallback_ = {s->_getLevelID, s->getWave, s->getLevelItems, _xh_nowLine, s->_xunhuanSelectBattleLine};
  XH_NextWaveDataSet();
  if (s && !HasWaves(s->getWave)) {
    BackToLastIdleDisplay();
    return;
  }
  AwakeReSet();
}

// A line without wave table would leave the attempt with no run and no button:
// the loop goes back to the level it showed before.
void EnemyOpen::BackToLastIdleDisplay() {
  SaveManager& s = *Save();
  engine::Debug::LogError(kNoWaveTable);
  engine::Debug::LogError("循环关卡没有波次表，回到上一关的挂机展示: " + s._getLevelID + " -> " +
                          pendingFallback_.levelID);
  s._getLevelID = pendingFallback_.levelID;
  s.getWave = pendingFallback_.wave;
  s.getLevelItems = pendingFallback_.items;
  s._xunhuanSelectBattleLine = pendingFallback_.selectLine;
  _xh_nowLine = pendingFallback_.line;
  waveDataTable = HasWaves(s.getWave) ? s.getWave->Table : nullptr;
  b_battleDoingToNextNewLevel = false;
  CancelInvoke("ShowNextWaveAction");
  if (IdleModeManager::me) {
    if (IdleModeManager::b_inBattle) IdleModeManager::me->BattleAudio_OFF(true);
    IdleModeManager::me->SetRebattleNeedDiamond();
  }
  AwakeReSet();
  if (GameManager::gameManager) GameManager::gameManager->ShowNextButton();
  LevelBoxGridShow::CallReset();
}

void EnemyOpen::ShowNextWaveAction() {
  CallRoleChat(RoleChatTrigger::WaveStart);
  if (GameManager::gameManager) GameManager::gameManager->CameraDOFieldViewToBattle(kCameraToBattleSeconds);
}

// ---- the level being played ----

void EnemyOpen::XH_NextWaveDataSet() {
  if (GameManager::_victoryID > 0 || !Save()) return;
  const bool replay = replayNow_;
  replayNow_ = false;
  if (replay || B_IsNewXunHuanLevel())
    SetWaveData(_xh_nowLine, Save()->_getLevelID);
  else
    SetWaveData(_xh_nowLine + 1, LevelData::NextLevelID());
}

void EnemyOpen::SetWaveData(int _dataLine, const std::string& levelID) {
  SaveManager& s = *Save();
  s._getLevelID = levelID;
  LevelDataClass row{};
  const bool found = XunHuanRow(_dataLine, row);
  s.getWave = found ? UIManager::GetLevelWaveData(row.waveData) : nullptr;
  waveDataTable = HasWaves(s.getWave) ? s.getWave->Table : nullptr;
  s.getLevelItems = LevelData::GetLevelItems(row);
  _xh_nowLine = LevelData::XunHuanDataLine(levelID);
  s._xunhuanSelectBattleLine = _xh_nowLine;
  if (IdleModeManager::me) IdleModeManager::me->SetRebattleNeedDiamond();
}

// The engine collects its own garbage; nothing else happens here.
void EnemyOpen::XH_NowWaveDataSet() {}

void EnemyOpen::XH_GoToNextLevelZero() {
  SaveManager& s = *Save();
  LevelData::SetNextTypeLevelZero();
  s._getLevelID = std::to_string(s._difficult) + "|" + std::to_string(s._xunhuanTypeMinus);
  _xh_nowLine = 0;
  s._xunhuanSelectBattleLine = 0;
  LevelDataClass row{};
  const bool found = XunHuanRow(0, row);
  s.getWave = found ? UIManager::GetLevelWaveData(row.waveData) : nullptr;
  waveDataTable = HasWaves(s.getWave) ? s.getWave->Table : nullptr;
  engine::Debug::Log("XH_GoToNextLevelZero");
  s.getLevelItems = LevelData::GetLevelItems(row);
  s.Save_XunHuanSelectLayer();
}

int EnemyOpen::XunHuanTableRows() const {
  const auto table = LevelData::GetXunHuanDataObject();
  return table && table->Table ? table->Count() : 0;
}

// Without a table there is no last line to reach.
bool EnemyOpen::B_XH_IsMaxLevel() const {
  const int rows = XunHuanTableRows();
  return rows > 0 && _xh_nowLine >= rows - 1;
}

bool EnemyOpen::B_IsNewXunHuanLevel() const {
  const SaveManager* s = Save();
  if (!s || s->levelMode != LevelMode::XunHuan) return false;
  return LevelData::XunHuanDataLine(s->_getLevelID) == 0 && !s->dic_levelOpen.contains(s->_getLevelID);
}

bool EnemyOpen::B_FirstNewGame() const {
  const SaveManager* s = Save();
  return s && !b_battleDoingToNextNewLevel && s->_getLevelID == kFirstXunHuanLevel &&
         !s->dic_levelOpen.contains(kFirstXunHuanLevel);
}

bool EnemyOpen::B_XunHuanIdleNotNeedShowEnemy() const {
  const SaveManager* s = Save();
  return s && s->levelMode == LevelMode::XunHuan && !b_battleDoingToNextNewLevel &&
         !s->dic_levelOpen.contains(kThirdXunHuanLevel);
}

// ---- the gates and the level end of a run ----

bool EnemyOpen::XunHuanGatesLetRunOn() {
  // A re-fight set up the lost level again; shown as an idle display it would
  // count as cleared and the next attempt would skip it.
  const std::string replay = std::move(replayLevelID);
  replayLevelID.clear();
  if (!replay.empty() && !b_battleDoingToNextNewLevel && Save() && Save()->_getLevelID == replay) {
    SetToNextWave();
    replayNow_ = true;
    return false;
  }
  if (B_FirstNewGame()) {
    SetToNextWave();
    return false;
  }
  return !((B_IsNewXunHuanLevel() && !b_battleDoingToNextNewLevel) || B_XunHuanIdleNotNeedShowEnemy());
}

engine::Routine EnemyOpen::XunHuanLevelEnd() {
  while (SaveManager::gamePause) co_await engine::NextFrame{};
  if (GameManager::gameManager) GameManager::gameManager->AirPortMoveOut();
  while (_enemyLife >= 1 || !EnmeyMakeOver()) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(kBeforeRoundEnd);
  while (UI_BossItemShow::b_iAmOpen) co_await engine::NextFrame{};
  SetADAndRoundBuff();
  ShowWaveEffectEnd();
  co_await engine::WaitForSeconds(kAfterWaveEndEffect);
  if (B_XH_IsMaxLevel()) {
    // The battle controller takes over after the victory.
    Victory();
    XH_GoToNextLevelZero();
    SystemOpenCheck();
    LevelBoxGridShow::CallReset();
    co_return;
  }
  XunHuanVictorySmall();
  if (b_battleDoingToNextNewLevel) AttemptOverBookkeeping();
  XH_NowWaveDataSet();
  co_await XunHuanLevelEndTail();
}

engine::Routine EnemyOpen::XunHuanLevelEndTail() {
  while (B_XunHuanShowOverDoing()) co_await engine::NextFrame{};
  AwakeReSet();
  if (GameManager::gameManager) GameManager::gameManager->ShowNextButton();
  LevelBoxGridShow::CallReset();
}

void EnemyOpen::AttemptOverBookkeeping() {
  SaveToServerAndLocal();
  b_battleDoingToNextNewLevel = false;
  if (IdleModeManager::b_inBattle && IdleModeManager::me) IdleModeManager::me->BattleAudio_OFF(true);
}

void EnemyOpen::XunHuanVictorySmall() {
  GameManager* gm = GameManager::gameManager;
  SaveManager* s = Save();
  if (!b_battleDoingToNextNewLevel || !gm || !gm->uI_XunHuanShowOver || !s) return;
  // Before the level is recorded: the banner needs to know a first clear.
  const bool first = B_FirstLevel(s->_getLevelID);
  engine::GameObject* panel = gm->uI_XunHuanShowOver->gameObject();
  panel->SetActive(true);
  if (auto* flip = panel->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  gm->uI_XunHuanShowOver->ShowVictorySmall(s->_getLevelID, first);
  s->Save_XunHuanSelectLayer();
  s->CheckSaveTask();
  if (gm->seasonBox && gm->seasonBox->gameObject()->activeSelf()) {
    gm->seasonBox->ClearTankBar();
    gm->seasonBox->CreatXunHuanBar();
  }
  if (gm->NewEnemyPanel) gm->NewEnemyPanel->SetActive(false);
  ClearAirPort();
  if (SupplyHome::me) SupplyHome::me->CreatHpSlider();
}

void EnemyOpen::SaveToServerAndLocal() {
  SaveManager* s = Save();
  if (!s) return;
  const std::string levelID = s->_getLevelID;
  s->SaveDicLevelOpen(levelID, 0);
  s->SaveLevelToServer(levelID, 0, false);
}

void EnemyOpen::SetADAndRoundBuff() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  gm->SaveRoundTankStatus();
  gm->MinusOneRoundAllTankAtt();
}

// A victory may clear a chest's level: the chests refresh at once. The shop's
// chapter packs are not built in this client yet.
void EnemyOpen::SystemOpenCheck() {
  if (UI_LevelStageReward::me) UI_LevelStageReward::me->AllButtonrReset();
}

void EnemyOpen::CheckNewGameMask(bool b_isVictory) {
  if (!b_isXunHuanMode) return;
  if (UIManager::uiManager) {
    // A mask that opens deactivates itself; walk a copy.
    const auto masks = UIManager::uiManager->newGameMaskList;
    for (const auto& mask : masks)
      if (mask) mask->CheckOpen();
  }
  if (!b_isVictory && UI_DialogueGuide::me) UI_DialogueGuide::me->StartGuideDialogue();
}

void EnemyOpen::GMVIC() {
  StopIEnumerator();
  if (GameManager::gameManager) GameManager::gameManager->AirPortMoveOut();
  SetADAndRoundBuff();
  ShowWaveEffectEnd();
  XunHuanVictorySmall();
  if (b_battleDoingToNextNewLevel) AttemptOverBookkeeping();
  XH_NowWaveDataSet();
  StartCoroutine(XunHuanLevelEndTail());
}
