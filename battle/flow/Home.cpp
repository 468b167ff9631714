/*
 * Keeps the player base's hit points and runs the sequence that follows a lost battle. SetDamage
 * lowers the points, redraws them and calls Failure once they reach 0. Failure marks the battle as
 * lost, clears battle overlays, opens the failure panel, reports the result, and starts a
 * coroutine that later pauses the game. The points and the defeat flag are static, so they outlive
 * the component until AwkSetHomeHp or the registered reset sets them again.
 */
#include "battle/flow/Home.h"

#include <string>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SettingPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "battle/hud/UI_BossItemShow.h"
#include "ui/AutoFlipScale.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

Home* Home::me = nullptr;
float Home::_hp = 0;
float Home::_allhp = 0;
bool Home::b_isFalure = false;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  Home::me = nullptr;
  Home::_hp = 0;
  Home::_allhp = 0;
  Home::b_isFalure = false;
  Home::failureSerial_ = 0;
});

constexpr float kPauseAfterLoadingPanel = 1.5f;
constexpr int kBossFightDefeatSound = 37;

// Full points by mode and difficulty.
float FullPoints() {
  const SaveManager* s = SaveManager::me;
  const LevelMode mode = s ? s->levelMode : LevelMode::Normal;
  const int d = s ? s->_difficult : 1;
  // ChongTu ignores the difficulty. Elsewhere difficulty 1 gives 10 in Normal and 5 in other
  // modes, 2 gives 3, 3 gives 1, and other values give 5. Without a SaveManager the defaults are
  // Normal and 1, hence 10.
  if (mode == LevelMode::ChongTu) return 10;
  switch (d) {
    case 1:
      return mode == LevelMode::Normal ? 10 : 5;
    case 2:
      return 3;
    case 3:
      return 1;
    default:
      return 5;
  }
}
}  // namespace

void Home::Awake() {
  (void)kRegistered;
  me = this;
}

void Home::Start() {
  // The battle interface carries the failure panel's way home; the base shows it only
  // outside the idle loop (ButtonShow), so it must know it even when the scene left it unset.
  GameManager* gm = GameManager::gameManager;
  if (!btn_returnHome && gm && gm->failurePannel)
    if (engine::Transform* back = gm->failurePannel->transform()->Find("btn_returnHome"))
      btn_returnHome = back->gameObject();
  AwkSetHomeHp();
  // The first draw comes one second after the points are set, and a hit before then draws them
  // earlier through SetDamage.
  Invoke("HpShow", [this] { HpShow(); }, 1);
}

void Home::OnDestroy() {
  if (me == this) me = nullptr;
}

void Home::AwkSetHomeHp() {
  b_isFalure = false;
  _hp = _allhp = FullPoints();
}

void Home::SetDamage(float _damage) {
  // The points are not clamped: a hit of 12 on 10 shows -2 and then leads to Failure. Later hits
  // still lower and redraw them, but Failure returns at its flag.
  _hp -= _damage;
  HpShow();
  if (_hp <= 0) Failure();
}

void Home::HpShow() {
  // Only the label is missing here, the points themselves are already updated. The early return
  // also skips the ChongTu label.
  if (!tx_hp) {
    engine::Debug::Log("找不到tx_hp，老的Home可能还残留导致");
    return;
  }
  tx_hp->SetText(UIManager::FloatToText(_hp) + "<color=#7ebfea><size=80%>/" + UIManager::FloatToText(_allhp));
  ShowMyChonTuHp();
}

void Home::ShowMyChonTuHp() {
  if (!SaveManager::me || SaveManager::me->levelMode != LevelMode::ChongTu || !tx_hp_TY) return;
  tx_hp_TY->SetText(UIManager::FloatToText(_hp) + "/" + UIManager::FloatToText(_allhp));
}

void Home::Failure() {
  if (b_isFalure) return;
  // Set before any other work, so a further hit or a nested call cannot run the sequence twice.
  b_isFalure = true;
  // Must come before IdleLoadingPannel starts, because the coroutine copies this number to
  // recognise its own defeat. The _victoryID of 2 set below is part of the same test.
  ++failureSerial_;
  GameManager::b_startBattle = false;
  // Brings the game back to normal speed in case the battle ran at another one.
  engine::Time::SetTimeScale(1);
  GameManager::_victoryID = 2;
  SaveManager* s = SaveManager::me;
  if (s) s->b_lastLevelIsFail = true;
  // Failure does not redraw the label, so the zero maximum shows only if HpShow runs again.
  _allhp = 0;
  ClearOther();
  ButtonShow();
  if (AudioControl::me) AudioControl::me->StopMusic();
  StartCoroutine(IdleLoadingPannel());
  ShowFailurePannel();
  // The report takes its wave progress from EnemyOpen, so without one nothing is sent.
  if (s && EnemyOpen::me)
    s->SaveToServer_Failure(s->levelMode, s->_getLevelID, EnemyOpen::me->_waveOver, EnemyOpen::me->_waveMax);
  XunHuanRoundAndLine();
}

void Home::ClearOther() {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  if (gm->NewEnemyPanel && gm->NewEnemyPanel->activeSelf()) gm->NewEnemyPanel->SetActive(false);
  if (UI_BossItemShow::me) UI_BossItemShow::me->ForeceClose();
  gm->StopGuideHandAction();
  if (gm->seasonBox && gm->seasonBox->gameObject()->activeSelf()) gm->seasonBox->ClearTankBar();
  gm->ClearAirPort();
}

void Home::ButtonShow() {
  // With no SaveManager the mode counts as not XunHuan, so the way home is offered. Exactly one of
  // the two buttons is switched on.
  const bool xunHuan = SaveManager::me && SaveManager::me->levelMode == LevelMode::XunHuan;
  if (btn_returnHome) btn_returnHome->SetActive(!xunHuan);
  if (btn_failureRestartMin10) btn_failureRestartMin10->SetActive(xunHuan);
}

engine::Routine Home::IdleLoadingPannel() {
  if (!SettingPanel::me) {
    engine::Debug::LogError("SettingPanel.me == null");
    co_return;
  }
  // Only while the lost battle is still the one on the field: a quick re-fight
  // may have set up the next battle before the pause would land.
  const int serial = failureSerial_;
  // The serial tells two defeats apart when the flag and _victoryID look the same. If defeat 3 is
  // waiting and a re-fight is lost as defeat 4, both are set again, but 3 no longer equals 4 and
  // the older coroutine gives up.
  auto stillLost = [serial] { return b_isFalure && GameManager::_victoryID == 2 && serial == failureSerial_; };
  SettingPanel::me->ReadyLoadLoading();
  // Polls once per frame until the loading panel is active, and also ends if the battle is
  // replaced or SettingPanel goes away.
  while (stillLost() && SettingPanel::me &&
         !(SettingPanel::me->loadingPannle && SettingPanel::me->loadingPannle->activeSelf()))
    co_await engine::NextFrame{};
  if (!stillLost() || !SettingPanel::me) co_return;
  co_await engine::WaitForSecondsRealtime(kPauseAfterLoadingPanel);
  // The state is tested again because a new battle may have been set up during the wait.
  if (stillLost()) SaveManager::gamePause = true;
}

void Home::ShowFailurePannel() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->failurePannel) return;
  engine::GameObject* pannel = gm->failurePannel.get();
  pannel->SetActive(true);
  if (auto* flip = pannel->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  // BossFight places the panel itself and fills in its result, while other modes hand it to
  // UIManager to open.
  if (SaveManager::me && SaveManager::me->levelMode == LevelMode::BossFight) {
    pannel->transform()->localPosition = engine::Vector3(0, 0, 0);
    ShowBossFight(pannel);
  } else if (UIManager::uiManager) {
    UIManager::uiManager->SetChildOpenPannel(pannel);
  }
}

void Home::XunHuanRoundAndLine() {
  // The label's parent is the whole line box, so showing or hiding it takes the caption along.
  engine::GameObject* lineBox =
      tx_nowFairuleLayer && tx_nowFairuleLayer->transform()->parent()
          ? tx_nowFairuleLayer->transform()->parent()->gameObject()
          : nullptr;
  const bool xunHuan = SaveManager::me && SaveManager::me->levelMode == LevelMode::XunHuan;
  if (xunHuan && IdleModeManager::me) {
    // The round is taken off the tanks before their status is saved, so the saved state includes
    // this lost battle.
    if (GameManager* gm = GameManager::gameManager) {
      gm->MinusOneRoundAllTankAtt();
      gm->SaveRoundTankStatus();
    }
    if (lineBox) lineBox->SetActive(true);
    if (tx_nowFairuleLayer) tx_nowFairuleLayer->SetText(std::to_string(EnemyOpen::me ? EnemyOpen::me->_xh_nowLine : 0));
    return;
  }
  if (lineBox) lineBox->SetActive(false);
  if (slider_autoBattle) slider_autoBattle->gameObject()->SetActive(false);
}

void Home::ShowBossFight(engine::GameObject* pannel) {
  if (!pannel) return;
  if (auto* animator = pannel->GetComponent<engine::Animator>()) animator->SetTrigger("BossFight");
  // Mutes the panel's own sound, and the defeat sound is requested from AudioControl instead.
  if (auto* source = pannel->GetComponent<engine::AudioSource>()) source->mute = true;
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kBossFightDefeatSound);
  if (bossFightBox) bossFightBox->SetActive(true);
  if (tx_bossFightPoint) tx_bossFightPoint->SetText(std::to_string(GameManager::GetSuperBossAllPoint()));
  if (tx_bossFightDamage) tx_bossFightDamage->SetText(std::to_string(GameManager::_superBossAllDamage));
}
