/*
 * Sets up each battle, drives its frame loop, settles a victory and owns the time scale and the
 * airports. Awake publishes the class-wide pointer and runs Init, whose three steps reset the
 * state left by the last battle and end by raising b_init. Update works only while b_init and the
 * in-battle flag are both up. VictorySet lets just the first result through by way of _victoryID
 * and lowers b_init again, so the loop rests until the next Init. The speed methods share
 * _saveTimeScale, which keeps the battle speed while the engine's scale is stopped.
 */
#include "battle/flow/GameManager.h"

#include "backend/PlayFabManager.h"
#include "heroes/UI_HandBook.h"

#include <limits>
#include <string>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/flow/Home.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/SupplyHome.h"
#include "battle/hud/Dashboard.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SettingPanel.h"
#include "battle/hud/SkillButton.h"
#include "battle/hud/UI_BossItemShow.h"
#include "battle/hud/UI_Victory.h"
#include "content/BundleManager.h"
#include "battle/heroes/TankAI.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Rope.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/tween/Tween.h"
#include "levels/LevelData.h"
#include "levels/UI_LevelMode_Season.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"

GameManager* GameManager::gameManager = nullptr;
bool GameManager::b_init = false;
bool GameManager::b_startBattle = false;
int GameManager::_victoryID = 0;
std::vector<TankAI*> GameManager::list_CreatOverTanks;
std::map<int, TankStatus*> GameManager::dic_creatHead;
engine::OrderedMap<std::uint64_t, int> GameManager::dic_enmInsID_routeID;
float GameManager::_saveTimeScale = GameManager::orginTimeScale;
std::int64_t GameManager::_superBossAllDamage = 0;

void GameManager::SuperBossDamageAdd(std::int64_t n) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // The limit is compared as kMost - n because adding first could already overflow. With a total
  // of kMost - 5 and n = 10 the total exceeds kMost - 10, so it is pinned to kMost. The n > 0 test
  // comes first since kMost - n would itself overflow for a negative n.
  _superBossAllDamage = n > 0 && _superBossAllDamage > kMost - n ? kMost : _superBossAllDamage + n;
}
std::int64_t GameManager::_superBossAllPointSave = 0;
float GameManager::_tauntRange = 12;
float GameManager::_tauntMaxRange = 20;
bool GameManager::b_allHuojianDanmuUp = false;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_effectPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_enemyPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_sunmonPool;
std::map<std::string, engine::Asset<engine::Template>> GameManager::dic_bulletPool;

namespace {
// The callback repeats the initial values of the class-wide fields, so a default changed at its
// definition has to be changed here too; _tauntRange, for example, has its 12 in both places.
const bool kRegistered = engine::ProcessState::Register([] {
  GameManager::gameManager = nullptr;
  GameManager::b_init = false;
  GameManager::b_startBattle = false;
  GameManager::b_chongTuStartBattle = false;
  GameManager::_victoryID = 0;
  GameManager::list_CreatOverTanks.clear();
  GameManager::dic_creatHead.clear();
  GameManager::dic_enmInsID_routeID.clear();
  GameManager::_saveTimeScale = GameManager::orginTimeScale;
  GameManager::_superBossAllDamage = 0;
  GameManager::_superBossAllPointSave = 0;
  GameManager::_tauntRange = 12;
  GameManager::_tauntMaxRange = 20;
  GameManager::b_allHuojianDanmuUp = false;
  GameManager::_allTankDamageUp = 0;
  GameManager::_frmAutoBattleAtkUp = 0;
  GameManager::_allTankOffsetDefenUp = 0;
  GameManager::dic_effectPool.clear();
  GameManager::dic_enemyPool.clear();
  GameManager::dic_sunmonPool.clear();
  GameManager::dic_bulletPool.clear();
  GameManager::b_guideHandDoing = false;
  GameManager::b_warningHoldsPause = false;
});

constexpr int kHudCanvas = 4;
constexpr int kRefreshEveryFrames = 5;
constexpr float kAirPortFlySeconds = 15;
constexpr float kAirPortLeaveSeconds = 12;

SaveManager* Save() { return SaveManager::me; }

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Applies the kept portrait or landscape layout to a panel that has one.
void ScaleForLayout(engine::GameObject* go) {
  if (auto* flip = go ? go->GetComponent<AutoFlipScale>() : nullptr) flip->SetScale(UIManager::b_saveFlipIsPortrait);
}

void Trigger(engine::GameObject* go, const char* trigger) {
  if (auto* ani = go ? go->GetComponent<engine::Animator>() : nullptr) ani->SetTrigger(trigger);
}

// The horizontal row is switched off and on so that it lays out its children anew.
void Relayout(engine::GameObject* row) {
  // A missing row or a row without a horizontal layout is left alone.
  auto* layout = row ? row->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (!layout) return;
  layout->SetEnabled(false);
  layout->SetEnabled(true);
}

}  // namespace

// ---- engine callbacks ----

void GameManager::Awake() {
  (void)kRegistered;
  gameManager = this;
  // The list holds raw pointers and outlives the scene object, so it is emptied before Init walks
  // it. An empty list is also the condition for the hero set-up outside Season.
  list_CreatOverTanks.clear();
  Init();
  b_startBattle = true;
}

void GameManager::Start() {
  dic_creatHead.clear();
  // A separate battle scene has no battle controller to enter it: it raises the
  // in-battle flag and applies the battle speed itself.
  if (!IdleModeManager::me) {
    IdleModeManager::b_inBattle = true;
    ownsInBattleFlag_ = true;
    RefreshGameSpeed();
  }
}

void GameManager::OnDestroy() {
  // Only a controller that raised the flag lowers it, and not when a battle controller has
  // appeared in the meantime.
  if (ownsInBattleFlag_ && !IdleModeManager::me) IdleModeManager::b_inBattle = false;
  // A newer controller may already have put itself here in its Awake; the comparison keeps the old
  // one from wiping that pointer.
  if (gameManager == this) gameManager = nullptr;
}

void GameManager::Update() {
  if (!b_init || !IdleModeManager::b_inBattle) return;
  DragTank_Update();
  TouchTank_Update();
  // Input is handled on every frame, but these displays change only on frames 0, 5, 10 and so on,
  // so they may trail the battle by up to four frames.
  if (engine::Time::frameCount() % kRefreshEveryFrames == 0) {
    if (tx_remainEnemy) tx_remainEnemy->SetText(std::to_string(EnemyOpen::_enemyLife));
    SetUpgradePannel();
    ReshowSuperBossAllDamage();
  }
  if (UIManager::b_saveFlipIsPortrait && !B_BattleDoingToNextNewLevel()) ReSetAllDragComPosition();
}

// ---- set-up ----

void GameManager::Init() {
  // A boss banner of an earlier battle must not keep this one standing still.
  if (b_warningHoldsPause) {
    SaveManager::gamePause = false;
    b_warningHoldsPause = false;
  }
  // The order counts: the first step prepares the season box, and the second then works on its
  // bars. b_init has to be raised again at the end because VictorySet lowered it.
  InitSet_1();
  InitSet_2();
  InitSet_Start();
  b_init = true;
  engine::Debug::Log("GameManager 初始化完毕！");
}

void GameManager::InitSet_1() {
  canvasBG = mainCanvas.empty() ? engine::Ref<engine::Canvas>() : mainCanvas[0];
  AwkSetMainCamera();
  Dashboard::ClearData();
  ResetRoundTankStatus();
  // Both VictorySet and Failure return while this is above 0, so a battle that kept the old value
  // could never be decided.
  _victoryID = 0;
  if (victoryPanel)
    if (auto* v = victoryPanel->GetComponent<UI_Victory>()) v->b_showOver = false;
  Home::b_isFalure = false;
  if (Save()) Save()->_failGuideID = 0;
  _superBossAllDamage = 0;
  engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
  if (tx_showSuPerBossStage) tx_showSuPerBossStage->SetText("");

  // Without save data the mode counts as Normal, which hides the season box and the level marks.
  const LevelMode mode = Save() ? Save()->levelMode : LevelMode::Normal;
  // Three cases: ChongTu and Season show the centred season box without level marks; the XunHuan
  // idle display shows box and marks; everything else, a XunHuan attempt included, hides both.
  if (mode == LevelMode::ChongTu || mode == LevelMode::Season) {
    if (seasonBox) {
      seasonBox->gameObject()->SetActive(true);
      seasonBox->transform()->localPosition = engine::Vector3(0, 0, 0);
      seasonBox->InitMe();
    }
    HideAllRoleLevelMark();
  } else if (mode == LevelMode::XunHuan && !B_BattleDoingToNextNewLevel()) {
    if (seasonBox) {
      seasonBox->gameObject()->SetActive(true);
      if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(seasonBox->gameObject());
      seasonBox->ClearTankBar();
      seasonBox->CreatXunHuanBar();
    }
    ShowAllRoleLevelMark();
  } else {
    if (seasonBox) {
      if (seasonBox->gameObject()->activeSelf()) seasonBox->gameObject()->SetActive(false);
      seasonBox->ClearTankBar();
    }
    HideAllRoleLevelMark();
  }
}

void GameManager::InitSet_2() {
  if (seasonBox) seasonBox->ResetBarAtt();
  if (UI_HandBook::me) UI_HandBook::me->ResetAttDataAndSlider_1();
  ResetForeverAtt(true);
  AwakGetRoundBuff();
  if (BundleManager::me) BundleManager::me->Load_Batlle_Ani_AB();
  // Outside Season this routine waits before it creates heroes, so the camp marks set right after
  // it reach only heroes that already stand.
  StartCoroutine(AwakeCreatHeroBtnAndResetCh());
  ResetAllTankCampMark();
  if (B_BattleDoingToNextNewLevel() && Save()) {
    SaveManager& s = *Save();
    // A level already recorded as open is stored as "0", a new one under its own ID. For example,
    // "1|40000" is kept as it is until dic_levelOpen contains it. A XunHuan idle display never
    // gets here, so it leaves the last attempt's values alone.
    s._lastGetLevelID = s.dic_levelOpen.contains(s._getLevelID) ? "0" : s._getLevelID;
    s.b_lastLevelIsFail = false;
  }
}

void GameManager::InitSet_Start() {
  if (upgradeTankPanel) upgradeTankPanel->transform()->localPosition = engine::Vector3(4000, 0, 0);
  RemoveAllMine();
  ResetSkillButtonsCoolTime();
}

// Tries three sources in turn: the battle camera when a battle controller exists, the object named
// "Main Camera", then the engine's main camera. The logged error means that the lookup by name
// failed; mainCamera may still be set.
void GameManager::AwkSetMainCamera() {
  if (IdleModeManager::me && battle_Go_Camera) {
    mainCamera = battle_Go_Camera;
    return;
  }
  if (auto* go = engine::GameObject::Find("Main Camera"))
    if (auto* cam = go->GetComponent<engine::Camera>()) {
      mainCamera = cam;
      return;
    }
  mainCamera = engine::Camera::main();
  engine::Debug::LogError("Main Camera == null");
}

void GameManager::ResetRoundTankStatus() { dic_allTank_round = {}; }

void GameManager::RemoveAllMine() {
  // Counts up even when no mine lies on the field, because the number marks the change of battle
  // and not the removal of a mine.
  ++_battleClearRound;
  for (auto& mine : list_creatMine)
    if (mine) engine::Object::Destroy(mine.get());
  list_creatMine.clear();
}

void GameManager::ResetSkillButtonsCoolTime() {
  // A battle that disabled a button (a Season gun) must not leave it off for the next one.
  for (auto& b : skillButtons)
    if (b) {
      b->ClearCoolTime();
      b->SetLockShow(-1);
    }
}

// Waits for the HUD canvas before touching any hero. Outside Season the freeze mask covers the
// creation of the heroes and the second of waiting on either side of it.
engine::Routine GameManager::AwakeCreatHeroBtnAndResetCh() {
  while (B_NotInBattleReady()) co_await engine::NextFrame{};
  if (!B_IsSeason()) {
    // Checked after the wait, so heroes placed in the meantime count too. The return comes before
    // the mask is shown, so no mask is left behind.
    if (!list_CreatOverTanks.empty()) co_return;
    if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
    engine::Debug::Log("【新建头像 0】 CreatDestroyTank Start");
    co_await engine::WaitForSeconds(1);
    if (Save())
      for (int chKey : Save()->haveChList) {
        CreatDestroyTank(CreatBattleHead(chKey));
      }
    co_await engine::WaitForSeconds(1);
    if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
    engine::Debug::Log("【新建头像 1】 TeamToPlace Start");
    // Separate battle scenes have no battle controller to place the line-up.
    if (IdleModeManager::me) IdleModeManager::me->TeamToPlace();
    CheckRoleHeadCanAddToBattle();
  } else {
    AllTankDown();
  }
  if (!IdleModeManager::me) CheckRoleHeadCanAddToBattle();
}

void GameManager::ShowAllRoleLevelMark() {
  // Level marks belong to the XunHuan idle display. With a wave spawner present the other modes
  // count as an attempt and stop here.
  if (B_BattleDoingToNextNewLevel()) return;
  for (TankAI* hero : list_CreatOverTanks)
    if (hero && !hero->b_iAmHideTank && !hero->iAmSumon) hero->ShowMyLevelMarks();
}

// Picks the shadow material by mode: the plain one outside Season, the camp's one in Season, with
// camp D's for any camp not listed. Heroes without a "shadow" child are skipped.
void GameManager::ResetAllTankCampMark() {
  const bool season = B_IsSeason();
  for (TankAI* hero : list_CreatOverTanks) {
    engine::Transform* shadow = hero ? UIManager::GetChild(hero->transform(), "shadow") : nullptr;
    if (!shadow) continue;
    auto* renderer = shadow->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!season) {
      if (renderer) renderer->SetSharedMaterial(mt_shadow);
      continue;
    }
    shadow->localScale = engine::Vector3(3, 3, 3);
    if (!renderer) continue;
    switch (hero->receivedTankData.camp) {
      case Camp::A: renderer->SetSharedMaterial(mt_campA); break;
      case Camp::B: renderer->SetSharedMaterial(mt_campB); break;
      case Camp::C: renderer->SetSharedMaterial(mt_campC); break;
      default: renderer->SetSharedMaterial(mt_campD); break;
    }
  }
}

// ---- result ----

void GameManager::VictorySet() {
  // The first result wins: a second victory call, or one made while the failure panel is open,
  // changes nothing.
  if (_victoryID > 0 || Active(failurePannel)) return;
  _victoryID = 1;
  if (AudioControl::me) AudioControl::me->StopMusic();
  if (SettingPanel::me) SettingPanel::me->ReadyLoadLoading();
  // Has to come before the result panel is chosen, because VictoryDealayIE waits for
  // saveLevelDataDoing to drop.
  if (Save()) Save()->SaveLevelToServer(Save()->_getLevelID, 1, false);
  // A Season layer reached from the XunHuan loop ("|55") asks for no play: its result spends one.
  if (Save() && Save()->levelMode == LevelMode::Season && Save()->_getLevelID.find("|55") == std::string::npos &&
      LevelData::me && LevelData::me->pannel_season)
    LevelData::me->pannel_season->MinusCount();

  // A XunHuan victory shows its panel without pausing and tells the battle controller. The other
  // modes pause the game and open the panel at once, or after the save when the level has
  // b_levelHavePerItem set.
  if (B_IsXunHuan()) {
    if (victoryPanel) {
      victoryPanel->SetActive(true);
      ScaleForLayout(victoryPanel.get());
      if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(victoryPanel.get());
      Trigger(victoryPanel.get(), "XunHuan");
    }
    if (IdleModeManager::me) IdleModeManager::me->b_frmXunHuanVictory = true;
  } else {
    SaveManager::gamePause = true;
    if (auto* audio = victoryPanel ? victoryPanel->GetComponent<engine::AudioSource>() : nullptr) audio->Stop();
    if (Save() && Save()->b_levelHavePerItem)
      StartCoroutine(VictoryDealayIE());
    else
      ActiveVictoryPannel();
  }
  // Drops the engine from the battle speed, 2.3 without a speed-up, to 1. _saveTimeScale is left
  // as it was, so TimeRevert can still bring the battle speed back.
  engine::Time::SetTimeScale(1);
  if (NewEnemyPanel) NewEnemyPanel->SetActive(false);
  if (UI_BossItemShow::me) UI_BossItemShow::me->ForeceClose();
  StopGuideHandAction();
  if (Save() && Save()->levelMode == LevelMode::ChongTu && PlayFabManager::me) PlayFabManager::me->SaveRank_ChongTu("true");
  if (B_IsXunHuan() && SupplyHome::me) SupplyHome::me->CreatHpSlider();
  if (Save()) Save()->CheckSaveTask();
  if (BundleManager::me) BundleManager::me->BreakAB();
  // Stops the input and HUD work in Update until Init runs for the next battle.
  b_init = false;
}

engine::Routine GameManager::VictoryDealayIE() {
  UIManager::openWait = true;
  while (SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  // openWait stays up through this short extra wait and is lowered before the panel opens.
  co_await engine::WaitForSeconds(0.2f);
  UIManager::openWait = false;
  ActiveVictoryPannel();
}

void GameManager::ActiveVictoryPannel() {
  if (!victoryPanel) return;
  victoryPanel->SetActive(true);
  ScaleForLayout(victoryPanel.get());
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(victoryPanel.get());
  if (auto* v = victoryPanel->GetComponent<UI_Victory>()) v->CallMe();
}

// Does not write _victoryID itself; it pauses the game and leaves the defeat to Home.
void GameManager::Failure() {
  if (_victoryID > 0 || Active(victoryPanel)) return;
  SaveManager::gamePause = true;
  if (Home::me) Home::me->Failure();
}

void GameManager::ShowNextButton() {
  if (btn_goNextXHBattle) {
    btn_goNextXHBattle->SetActive(true);
    ScaleForLayout(btn_goNextXHBattle.get());
    // Brings the animator back from the "pressed" state that BtnToNextWave triggered.
    Trigger(btn_goNextXHBattle.get(), "Normal");
  }
  if (seasonBox) seasonBox->ShowXunHuanSesoBoxPannel();
  // Comes last, when the button and the season box have been shown, so that the row is laid out
  // with them in it.
  Relayout(battleGoAndBarGrid.get());
}

void GameManager::HideAdvanceButton() {
  if (btn_goNextXHBattle) btn_goNextXHBattle->SetActive(false);
}

void GameManager::BtnCancelPause() { SaveManager::gamePause = false; }

// ---- game speed ----

void GameManager::RefreshGameSpeed() {
  // With _timeScaleUp at 0.7 the battle runs at 2.3 + 0.7 = 3.0. The sum is stored first so that
  // TimeRevert can return to it.
  _saveTimeScale = orginTimeScale + _timeScaleUp;
  engine::Time::SetTimeScale(_saveTimeScale);
}

void GameManager::UpGameSpeed(float _up) {
  // Replaces the earlier speed-up instead of adding to it: 0.5 followed by 0.7 gives 3.0, not 3.5.
  _timeScaleUp = _up;
  RefreshGameSpeed();
}

void GameManager::RebackGameSpeed() {
  _timeScaleUp = 0;
  RefreshGameSpeed();
}

void GameManager::GMSetGameSpeed(float sliderValue) {
  engine::Time::SetTimeScale(sliderValue);
  // The slider value is the whole scale, not an addition. It bypasses _timeScaleUp, so the next
  // RefreshGameSpeed overwrites it.
  _saveTimeScale = sliderValue;
}

void GameManager::TimeStop() {
  // Leaves _saveTimeScale untouched for TimeRevert, and does nothing while gamePause already holds
  // the battle.
  if (!SaveManager::gamePause) engine::Time::SetTimeScale(0);
}

void GameManager::TimeRevert() {
  engine::Debug::Log("【游戏速度】 = TimeRevert");
  engine::Time::SetTimeScale(_saveTimeScale);
}

// ---- predicates ----

bool GameManager::B_BattleDoingToNextNewLevel() {
  // Without a wave spawner no attempt is running. Outside XunHuan every battle counts as one; in
  // XunHuan the spawner's flag tells an attempt from the idle display.
  if (!EnemyOpen::me) return false;
  return !B_IsXunHuan() || EnemyOpen::me->b_battleDoingToNextNewLevel;
}

bool GameManager::B_IsSeason() { return Save() && Save()->levelMode == LevelMode::Season; }

bool GameManager::B_IsXunHuan() { return Save() && Save()->levelMode == LevelMode::XunHuan; }

bool GameManager::B_NotInBattleReady() const {
  // The HUD canvas has index 4, so a list of fewer than five canvases counts as not ready.
  if (static_cast<int>(mainCanvas.size()) <= kHudCanvas || !mainCanvas[kHudCanvas]) return true;
  return !mainCanvas[kHudCanvas]->enabled();
}

bool GameManager::NotNeedBossWarning() {
  // A warning is wanted only in XunHuan or BossFight, and there only during an attempt; any other
  // mode answers true.
  if (B_IsXunHuan() || (Save() && Save()->levelMode == LevelMode::BossFight))
    return !(EnemyOpen::me && EnemyOpen::me->b_battleDoingToNextNewLevel);
  return true;
}

bool GameManager::B_needShowBossItem() {
  // Reads the spawner's flag directly, so unlike in B_BattleDoingToNextNewLevel a Season battle
  // also needs it raised.
  return EnemyOpen::me && EnemyOpen::me->b_battleDoingToNextNewLevel && (B_IsSeason() || B_IsXunHuan());
}

// ---- airports ----

void GameManager::AirPortGo(int routeID, int climboutRouteID, int showWave) {
  // Each climb-out point gets one airport until ClearAirPort empties this list.
  for (int id : dic_climboutRouteID)
    if (id == climboutRouteID) return;
  if (!ts_airPortShdow || !GetWaypointManager::me) return;
  const auto route = GetWaypointManager::me->GetOne(routeID);
  if (route.empty()) return;
  const int last = static_cast<int>(route.size()) - 1;
  // A point past the end of the route is drawn back to the last one: on a route of 4 points, 7
  // becomes index 3. The empty route was turned away above because it has no last point.
  engine::Transform* target = route[static_cast<std::size_t>(climboutRouteID > last ? last : climboutRouteID)];
  // Recorded only after the route was found, so a failed call does not block the point for a later
  // one.
  dic_climboutRouteID.push_back(climboutRouteID);
  engine::GameObject* airport = nullptr;
  // An airport parked by ClearAirPort is used again before a new one is created.
  for (auto& a : list_airPorts)
    if (a && !a->activeSelf()) {
      airport = a.get();
      break;
    }
  if (!airport) {
    engine::Transform* parent = ts_airPortShdow->transform()->parent();
    airport = engine::GameObject::Create("airPort", parent);
    list_airPorts.push_back(airport);
  }
  // Overwrites the wave that a reused airport still carries from its last flight.
  dic_airPort_ShowWave[airport] = showWave;
  airport->SetActive(true);
  // The start position must be set before the move begins, since a reused airport still stands
  // where its last flight ended.
  airport->transform()->localPosition = engine::Vector3(0, 0, 150);
  platform::DOMove(airport->transform(), target->position(), kAirPortFlySeconds);
}

void GameManager::ShowAirPortRope(int wave) {
  if (!B_BattleDoingToNextNewLevel()) return;
  for (auto& a : list_airPorts) {
    if (!a || !a->activeSelf()) continue;
    auto it = dic_airPort_ShowWave.find(a.get());
    // Only airports sent for this wave let down a box.
    if (it == dic_airPort_ShowWave.end() || it->second != wave) continue;
    engine::Transform* box = a->transform()->Find("SwingBox");
    engine::GameObject* swingBox = engine::GameObject::Create("swingBox", box ? box : a->transform());
    engine::GameObject::Create("rope", swingBox->transform())->AddComponent<engine::Rope>();
    // Kept so that ClearAirPort can destroy the box.
    save_swingBox.push_back(swingBox);
    SwingBoxRopeOn(swingBox);
  }
}

// Each airport leaves from wherever it is, 60 units along negative z: from z = 40 it heads for z =
// -20. It stays active afterwards, until ClearAirPort parks it.
void GameManager::AirPortMoveOut() {
  for (auto& a : list_airPorts)
    if (a && a->activeSelf())
      platform::DOMove(a->transform(), a->transform()->position() + engine::Vector3(0, 0, -60), kAirPortLeaveSeconds);
}

void GameManager::ClearAirPort() {
  // Climb-out points and swing boxes are recorded only where an airport exists, so with no
  // airports there is nothing else to clear.
  if (list_airPorts.empty()) return;
  for (auto& a : list_airPorts)
    if (a) {
      // The move is ended before parking; a flight still running would otherwise go on pulling at
      // an airport that AirPortGo has put to new use.
      platform::DOKill(a->transform());
      a->SetActive(false);
    }
  for (auto& box : save_swingBox)
    if (box) engine::Object::Destroy(box.get());
  save_swingBox.clear();
  dic_climboutRouteID.clear();
}
