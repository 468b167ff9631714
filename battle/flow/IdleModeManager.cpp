// Scene start of the main scene and the switch between the battle and the lobby view.
#include "battle/flow/IdleModeManager.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "content/BundleManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelBoxGridShow.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildOut.h"
#include "levels/LevelData.h"
#include "state/ItemManager.h"
#include "social/UI_Task.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {

constexpr const char* kBattleVolume = "BattleVolume";
constexpr float kVolumeOff = -80;
constexpr float kVictoryShowFieldOfView = 14;
constexpr float kVictoryShowZoomSeconds = 7;

GameManager* Gm() { return GameManager::gameManager; }

// The battle camera: the one the scene set, else the one the controller found.
engine::Camera* BattleCamera() {
  GameManager* gm = Gm();
  if (!gm) return nullptr;
  if (gm->battle_Go_Camera) return gm->battle_Go_Camera.get();
  return gm->mainCamera.get();
}

// Does nothing without a GameManager and skips empty entries in its canvas list.
void SetBattleCanvases(bool on) {
  if (!Gm()) return;
  for (auto& c : Gm()->mainCanvas)
    if (c) c->SetEnabled(on);
}

void SetCanvas(const engine::Ref<engine::Canvas>& c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

// ---- engine callbacks ----

void IdleModeManager::Awake() {
  (void)kResetRegistered;
  me = this;
}

void IdleModeManager::Start() {
  if (runLoginBattleOnStart) LoginBattleMode();
}

void IdleModeManager::OnDestroy() {
  if (me == this) me = nullptr;
}

// ---- scene start ----

void IdleModeManager::LoginBattleMode() {
  // The mode is stored first, since the level data, plane texture and battle view set up below are
  // all for XunHuan. The view comes before the mute because ShowBattleUIAndReturnBattle may turn
  // the battle sound on, which would undo the silence.
  if (SaveManager* s = SaveManager::me) {
    s->levelMode = LevelMode::XunHuan;
    s->lastSelectLevelMode = LevelMode::XunHuan;
  }
  LevelData::SetDataToSaveManager(LevelMode::XunHuan);
  LevelData::SetLevelPlaneTexture(LevelMode::XunHuan);
  NormalModeGoBattle();
  if (EnemyOpen::me) EnemyOpen::me->InitMe();
  // The idle display runs silent.
  BattleAudio_OFF(true);
  FrmVictorySetShowStep1();
  if (Gm()) Gm()->ShowNextButton();
  LevelBoxGridShow::CallReset();
}

void IdleModeManager::NormalModeGoBattle() {
  for (auto& go : inBattleGoShows)
    if (go && !go->activeSelf()) go->SetActive(true);
  // The scene's battle camera replaces mainCamera before the view is shown, so code that reads
  // either field gets the same camera.
  if (Gm() && Gm()->battle_Go_Camera) Gm()->mainCamera = Gm()->battle_Go_Camera;
  ShowBattleUIAndReturnBattle();
}

void IdleModeManager::BattleAudio_OFF(bool b_Off) {
  if (!BundleManager::me) return;
  // 0 is the audible level here, not silence: muting sends kVolumeOff instead. Without a
  // BundleManager or a mixer the volume stays as it was.
  if (auto mixer = BundleManager::me->LoadAudioMixer()) mixer->SetFloat(kBattleVolume, b_Off ? kVolumeOff : 0);
}

// First half of the show after a XunHuan victory: the HUD is hidden, the field of view jumps to 14
// and the camera is then told to move to the battle view over 7 seconds. Step 2 brings the HUD
// back. Neither step clears b_frmXunHuanVictory, so both still see it set.
void IdleModeManager::FrmVictorySetShowStep1() {
  if (!b_frmXunHuanVictory) return;
  SetBattleCanvases(false);
  if (engine::Camera* cam = BattleCamera()) cam->fieldOfView = kVictoryShowFieldOfView;
  if (Gm()) Gm()->CameraDOFieldViewToBattle(kVictoryShowZoomSeconds);
}

void IdleModeManager::FrmVictorySetShowStep2() {
  if (!b_frmXunHuanVictory) return;
  SetBattleCanvases(true);
}

// ---- battle and lobby view ----

void IdleModeManager::ShowBattleUIAndReturnBattle() {
  if (UIManager* ui = UIManager::uiManager) {
    SetCanvas(ui->falseCanvas, false);
    SetCanvas(ui->bgCanvas, false);
    SetCanvas(ui->staticCanvas, false);
  }
  if (engine::Camera* cam = BattleCamera()) cam->SetEnabled(true);
  // The victory show keeps the HUD hidden until the line-up stands.
  if (!b_frmXunHuanVictory) SetBattleCanvases(true);
  // There is no else branch: if the check fails, the volume stays as the lobby or the scene start
  // left it.
  if (GameManager::B_BattleDoingToNextNewLevel()) BattleAudio_OFF(false);
  GameManager::b_startBattle = true;
  // HideBattleUIAndReturnLobby sets the time scale to 1, so the battle speed has to be applied
  // again on the way back.
  if (Gm()) Gm()->RefreshGameSpeed();
  if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Gold_Diamond(false);
  // Refreshes the re-fight price on each entry, so the failure panel has a figure for the current
  // level.
  SetRebattleNeedDiamond();
  b_inBattle = true;
}

// Counterpart of ShowBattleUIAndReturnBattle. It leaves b_startBattle alone and only clears
// b_inBattle, so the battle is left from view rather than ended.
void IdleModeManager::HideBattleUIAndReturnLobby() {
  if (UIManager* ui = UIManager::uiManager) {
    SetCanvas(ui->bgCanvas, true);
    SetCanvas(ui->staticCanvas, true);
    ui->ShowMainPannel();
  }
  if (engine::Camera* cam = BattleCamera()) cam->SetEnabled(false);
  SetBattleCanvases(false);
  BattleAudio_OFF(true);
  engine::Time::SetTimeScale(1);
  b_inBattle = false;
  if (SaveManager::b_upCoinDoing) {
    // Stops the earlier wait first, so repeated trips to the lobby leave one coroutine in charge
    // of openWait. The new one sets the flag again, so stopping the old one halfway does not leave
    // it stuck.
    StopCoroutine(co_coinUpWait);
    co_coinUpWait = StartCoroutine(IdelCoinUpDoingIE());
  }
  if (UI_Task::me) UI_Task::me->CheckTaskUpDoing();
  UpdateOtherSystem();
}

engine::Routine IdleModeManager::IdelCoinUpDoingIE() {
  // Stays true until b_upCoinDoing drops, which is checked once per frame.
  UIManager::openWait = true;
  while (SaveManager::b_upCoinDoing) co_await engine::NextFrame{};
  UIManager::openWait = false;
}

void IdleModeManager::UpdateOtherSystem() {
  if (UI_Build::me && UI_Build::me->ui_BuildOut) UI_Build::me->ui_BuildOut->ResetMyStatusShow();
}

void IdleModeManager::BtnCallRoleLevelUpMp() {
  if (!mp_rolesLevelUp) return;
  // A panel with the level-up component opens through ShowHeadBox, and one without it is simply
  // activated if hidden.
  if (auto* panel = mp_rolesLevelUp->GetComponent<UI_BattleHeadBoxLevelUp>()) panel->ShowHeadBox();
  else if (!mp_rolesLevelUp->activeSelf()) mp_rolesLevelUp->SetActive(true);
}

void IdleModeManager::ShowAutoBattleCountTime(engine::Slider* slider_autoBattle, bool b_isVictory) {
  (void)b_isVictory;
  // Hides the countdown after a victory and a defeat alike, and a null slider is ignored.
  if (slider_autoBattle) slider_autoBattle->gameObject()->SetActive(false);
}

// Gives false while no SaveManager exists, so callers need no check of their own.
bool IdleModeManager::B_isXunHuanMode() { return SaveManager::me && SaveManager::me->levelMode == LevelMode::XunHuan; }
