#include "battle/hud/UI_XunHuanShowOver.h"

#include <string>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/SeasonBox.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kSecondXunHuanLevel = "1|40001";
constexpr float kAutoNextSeconds = 0.5f;
constexpr float kPlainWaveSeconds = 3;
constexpr float kGoNextWaveSeconds = 5;
constexpr float kCountSeconds = 2;
constexpr float kCameraBackSeconds = 1.5f;
constexpr int kGoNextSound = 33;
}  // namespace

void UI_XunHuanShowOver::Awake() { EnsureRewardPanel(); }

void UI_XunHuanShowOver::EnsureRewardPanel() {
  if (!mp_victorySmall) mp_victorySmall = engine::GameObject::Create("mp_victorySmall", transform(), false);
  if (!btn_next) btn_next = engine::GameObject::Create("btn_next", mp_victorySmall->transform())
                                ->AddComponent<engine::Button>();
}

void UI_XunHuanShowOver::ShowNextWave(int _nextWave, bool b_xunhuanGoNext) {
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
  if (tx_title) tx_title->SetText(UIManager::ReplaceF1(LG::St("L_dif1bolaixi"), std::to_string(_nextWave + 1)));
  auto* animator = GetComponent<engine::Animator>();
  float delay = kPlainWaveSeconds;
  if (b_xunhuanGoNext) {
    SaveManager::gamePause = true;
    if (AudioControl::me) {
      AudioControl::me->StopMusic();
      AudioControl::me->GoGUIAudioFormChild(kGoNextSound);
    }
    if (animator) animator->SetTrigger("Awake");
    delay = kGoNextWaveSeconds;
  } else if (animator) {
    animator->SetTrigger("Wave");
  }
  // Only the last banner's timer closes the panel.
  CancelInvoke();
  Invoke(
      "WaveOver",
      [this, b_xunhuanGoNext] {
        if (b_xunhuanGoNext) {
          SaveManager::gamePause = false;
          if (AudioControl::me) AudioControl::me->GoSeasonMusic();
        }
        GameManager* gm = GameManager::gameManager;
        if (gm && gm->seasonBox && gm->seasonBox->gameObject()->activeSelf() && EnemyOpen::me)
          SeasonBox::Season_WaveOverSet(EnemyOpen::me->_waveOver);
        HideMe();
      },
      delay);
}

void UI_XunHuanShowOver::ShowVictorySmall(const std::string& levelID, bool b_first) {
  (void)levelID;
  (void)b_first;
  EnsureRewardPanel();
  if (AudioControl::me) AudioControl::me->StopMusic();
  const bool newPlayer = !SaveManager::me || !SaveManager::me->dic_levelOpen.contains(kSecondXunHuanLevel);
  if (newPlayer)
    Invoke("InvokeBtnNext", [this] { InvokeBtnNext(); }, kAutoNextSeconds);
  else if (mp_victorySmall)
    mp_victorySmall->SetActive(true);
  btn_next->onClick.RemoveAllListeners();
  btn_next->onClick.AddListener([this] { ShowAutoUpAction(); });
  btn_next->onClick.AddListener([this] {
    if (mp_victorySmall) mp_victorySmall->SetActive(false);
  });
  btn_next->onClick.AddListener([] {
    if (AudioControl::me) AudioControl::me->GoMusic();
  });
  btn_next->onClick.AddListener([this] { CameraReback(); });
  btn_next->onClick.AddListener([] {
    if (GameManager::gameManager) GameManager::gameManager->ShowRoleDragUI();
  });
}

void UI_XunHuanShowOver::ShowCountTime(const std::string& des) {
  if (tx_title) tx_title->SetText(des);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Count");
  CancelInvoke();
  Invoke("HideMe", [this] { HideMe(); }, kCountSeconds);
}

void UI_XunHuanShowOver::HideMe() { gameObject()->SetActive(false); }

void UI_XunHuanShowOver::InvokeBtnNext() {
  if (btn_next) btn_next->onClick.Invoke();
}

// The idle-income rise is not shown by this panel: the loop goes on at once.
void UI_XunHuanShowOver::ShowAutoUpAction() {
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
  ActionOverToNext();
}

void UI_XunHuanShowOver::ActionOverToNext() {
  if (EnemyOpen::me) EnemyOpen::me->CheckNewGameMask(false);
  HideMe();
}

void UI_XunHuanShowOver::CameraReback() {
  if (GameManager::gameManager) GameManager::gameManager->CameraDOFieldViewToLobby(kCameraBackSeconds);
}
