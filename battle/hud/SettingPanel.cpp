/*
 * Drives the battle's pause panel: resume, reload of the active scene, giving up, and the way back
 * to the lobby. The button methods either finish at once or start one of two routines,
 * FailureAfterWaitIE and ReturnThroughLoading, whose handles stop a second run from overlapping
 * the first. Several paths also set state that outlives the panel, namely the time scale, the
 * pause flag and the busy overlay flag, so the order of those writes matters.
 */
#include "battle/hud/SettingPanel.h"

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/Home.h"
#include "battle/flow/IdleModeManager.h"
#include "content/BundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "lobby/UI_Loading.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

void SettingPanel::OpenPanel() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
}

void SettingPanel::CloseAsChild() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
}

void SettingPanel::ClosePanel() {
  engine::Time::SetTimeScale(GameManager::_saveTimeScale);
  CloseAsChild();
}

bool SettingPanel::SpeModeNotRestart() { return EnemyOpen::me && EnemyOpen::me->WaveIsToHar(); }

void SettingPanel::Restart() {
  if (SpeModeNotRestart()) return;
  GoRestart();
}

// Skips the check in Restart, so a direct call reloads even while SpeModeNotRestart is true. The
// saved speed goes back before the load because the time scale is global and would carry over into
// the reloaded scene.
void SettingPanel::GoRestart() {
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  engine::Time::SetTimeScale(GameManager::_saveTimeScale);
  gameObject()->SetActive(false);
  engine::Resources::UnloadUnusedAssets();
  if (BundleManager::me)
    BundleManager::me->GoBattle(scene);
  else
    engine::Debug::LogError("SettingPanel: no bundle manager to reload " + scene);
}

void SettingPanel::ToFailure() {
  SaveManager::gamePause = true;
  // Without an EnemyOpen the count is 0, which takes the waiting road. The comparison is strict: 9
  // still waits, 10 fails at once.
  const int ranFor = EnemyOpen::me ? EnemyOpen::me->_nowtimer : 0;
  if (ranFor > kGiveUpAtOnceAfter) {
    if (Home::me) Home::me->Failure();
  } else if (!co_failure) {
    co_failure = StartCoroutine(FailureAfterWaitIE());
  }
  CloseAsChild();
}

namespace {
// The busy overlay comes down however its wait ends: finished, stopped or with its panel.
struct WaitOverlay {
  WaitOverlay() { UIManager::openWait = true; }
  ~WaitOverlay() { UIManager::openWait = false; }
  // A copy's destructor would clear openWait while the first overlay still waits.
  WaitOverlay(const WaitOverlay&) = delete;
  WaitOverlay& operator=(const WaitOverlay&) = delete;
};
}  // namespace

// Counts scaled seconds; while the game time stands (a stopped panel) the
// battle's own speed is counted on the real clock, so the wait always ends.
engine::Routine SettingPanel::FailureAfterWaitIE() {
  {
    WaitOverlay overlay;
    for (float waited = 0; waited < kGiveUpWait;) {
      co_await engine::NextFrame{};
      // With a saved speed of 2 and the time scale at 0, a real frame of 0.02 s adds 0.04, so the
      // wait of 6 lasts about 3 real seconds.
      waited += engine::Time::timeScale() > 0 ? engine::Time::deltaTime()
                                              : engine::Time::unscaledDeltaTime() * GameManager::_saveTimeScale;
    }
  }
  // The overlay's scope has closed by now, so the flag is down before Failure runs.
  co_failure = {};
  if (Home::me) Home::me->Failure();
}

void SettingPanel::RetrunToLobby() {
  if (engine::Time::timeScale() != 1) {
    engine::Time::SetTimeScale(1);
    engine::Debug::Log("【游戏速度】 = 1");
  }
  if (!loadingPannle) {
    if (BundleManager::me) BundleManager::me->GoLobby();
    return;
  }
  // A repeated press replaces the pending return, so LoadLevel is not reached twice.
  if (co_lobbyReturn) StopCoroutine(co_lobbyReturn);
  co_lobbyReturn = StartCoroutine(ReturnThroughLoading());
}

void SettingPanel::RestartNowLevel() {
  const SaveManager* s = SaveManager::me;
  if (s && s->b_isPowerSaveMode && s->levelMode == LevelMode::XunHuan && IdleModeManager::me)
    IdleModeManager::me->VictoryRestartLevel();
  else
    RetrunToLobby();
}

void SettingPanel::ReadyLoadLoading() {
  if (!loadingPannle) return;
  engine::GameObject* panel = loadingPannle.get();
  // Scaled to zero before it is activated, so the panel never flashes up; ReturnThroughLoading
  // sets the scale back to 1.
  panel->transform()->localScale = {0, 0, 0};
  if (!panel->activeSelf()) panel->SetActive(true);
  auto* loading = panel->GetComponent<UI_Loading>();
  if (!loading) return;
  if (loading->circle) loading->circle->SetFillAmount(kReadyFill);
  if (loading->tx_load) loading->tx_load->SetText(kReadyLoadText);
  loading->SetRandomTip();
}

engine::Routine SettingPanel::ReturnThroughLoading() {
  engine::GameObject* panel = loadingPannle.get();
  if (!panel->activeSelf()) panel->SetActive(true);
  panel->transform()->localScale = {1, 1, 1};
  panel->transform()->SetAsLastSibling();
  // Lets the loading panel be drawn once before loading starts. The panel may be destroyed during
  // the wait, hence the fresh look at loadingPannle afterwards.
  co_await engine::WaitForEndOfFrame{};
  UI_Loading* loading = loadingPannle ? loadingPannle->GetComponent<UI_Loading>() : nullptr;
  co_lobbyReturn = {};
  // A panel without its screen would leave the player on the finished battle.
  if (!loading) {
    if (BundleManager::me) BundleManager::me->GoLobby();
    co_return;
  }
  loading->LoadLevel(UI_Loading::kLobbyScene, kReturnDelay);
}
