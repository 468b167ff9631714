/*
 * Opens and closes the hero set-up screen and holds back the level-up button when uploads come too
 * quickly. OpenSet notes the panel it came from and picks a tab; BtnCloseSet goes back to that
 * panel, or on to the battle when b_frmBattle is set. From a battle, the way in is a routine that
 * waits for the blur snapshot before leaving for the lobby. The button's mask works through a
 * shared count, which ShowMask_BtnLvUp raises and Update clears.
 */
#include "heroes/UI_RoleSet.h"

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Time.h"
#include "growth/UI_Talent.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/UIBlurSet.h"

namespace {
// Real seconds the count must stay at its limit before the window reopens.
constexpr float kRateWindowSeconds = 5.0f;
// The first two are values of this screen's frmId; the third is written to the talent page's own
// frmId.
constexpr int kFrmChBag = 1, kFrmRoster = 0, kTalentFrmRoleSet = 2;

void CloseInPlace(engine::GameObject* go) {
  if (go && UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(go);
}

// The blur camera's snapshot is still to come; a scene without a usable blur camera
// never makes one, so nothing is waited for there.
bool BlurPending() {
  UIManager* hub = UIManager::uiManager;
  if (!hub || !hub->Camera_Blure) return false;
  auto* blur = hub->Camera_Blure->GetComponent<UIBlurSet>();
  return blur && !blur->buffer0 && blur->CanTakeSnapshot();
}
}  // namespace

void UI_RoleSet::OpenSet() {
  iAmOpen = true;
  UI_TeamEdit* edit = UI_TeamEdit::me;
  if (im_Bg) im_Bg->gameObject()->SetActive(true);
  if (UI_Left::me && UI_Left::me->leftTeams) CloseInPlace(UI_Left::me->leftTeams.get());
  if (LobbyManager::me) CloseInPlace(LobbyManager::me->lv_goModePannle.get());
  if (!edit) return;
  edit->SetLeftDetail(edit->selectChKey);
  // An open roster screen is where the close must lead back to; otherwise it is the hero bag. The
  // panel has to be noted before it is closed below.
  if (edit->iAmOpen) {
    frmId = kFrmRoster;
    fromPannel = edit->gameObject();
  } else {
    frmId = kFrmChBag;
    fromPannel = edit->ChBagPannel;
  }
  ChooseTab();
  if (GameManager::gameManager) GameManager::gameManager->CallTankAudio(edit->selectChKey);
  CloseInPlace(fromPannel.get());
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
}

// Talent wins over transfer, and base is used when neither is open. BtnCloseSet clears the iAmOpen
// flag of both pages, so an earlier visit does not decide the next tab.
void UI_RoleSet::ChooseTab() {
  if (UI_Talent::IsOpen()) {
    UI_Talent::me->frmId = kTalentFrmRoleSet;
    if (UI_Left::Ac_Page_Talent) UI_Left::Ac_Page_Talent();
    return;
  }
  if (UI_Tansfer::me && UI_Tansfer::me->iAmOpen) {
    if (UI_Left::Ac_Page_Transfer) UI_Left::Ac_Page_Transfer();
    return;
  }
  if (UI_Left* left = UI_Left::me) {
    if (left->left_base && UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(left->left_base.get());
    // One above the page: with _mySlib at 4 the pane goes to 5.
    left->transform()->SetSiblingIndex(_mySlib + 1);
  }
  if (UI_Left::Ac_Page_Base) UI_Left::Ac_Page_Base();
}

void UI_RoleSet::BtnCloseSet() {
  UIManager* hub = UIManager::uiManager;
  if (fromPannel && hub) hub->SetChildOpenPannel_NoAniAuido(fromPannel.get());
  CloseInPlace(gameObject());
  if (UI_TeamEdit::me) CloseInPlace(UI_TeamEdit::me->LeftPannel.get());
  iAmOpen = false;
  if (im_Bg) im_Bg->gameObject()->SetActive(false);
  if (UI_Talent::me) UI_Talent::me->iAmOpen = false;
  if (UI_Tansfer::me) UI_Tansfer::me->iAmOpen = false;
  if (hub) hub->ClearBlur();
  if (UI_TeamEdit::me) CloseInPlace(UI_TeamEdit::me->talentPannel.get());
  // 0 means no level was reached since the last close. The reset keeps the next close from
  // reporting the same level again.
  if (_readySaveMaxLevel > 0) {
    if (SaveManager::me) SaveManager::me->AddTaskMainAndSave(TaskType::roleLevelTo, "replace", _readySaveMaxLevel);
    _readySaveMaxLevel = 0;
  }
  if (b_frmBattle) {
    // Cleared before going back, so that a later close from the lobby does not lead into the
    // battle.
    b_frmBattle = false;
    ReBackToBattleAndLevel();
  }
}

void UI_RoleSet::ReBackToBattleAndLevel() {
  if (IdleModeManager::me) IdleModeManager::me->BtnReturnToBattle();
  PlayFabManager* pf = PlayFabManager::me;
  // The return to battle happens in any case; recalculating the attributes and uploading are left
  // out when no level was changed.
  if (!pf || !pf->ch_LevelIsEditChge) return;
  pf->Reset_InBattleTankAtt(true);
  pf->SaveToServer_ChLevel();
}

void UI_RoleSet::FrmBattleToRoleSet() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->upgradeTankPanel) return;
  auto* panel = gm->upgradeTankPanel->GetComponentInChildren<UI_TankAttShow>(true);
  // A negative key means the panel shows no hero.
  if (!panel || panel->selectChKey < 0) return;
  StartCoroutine(ToRoleSetIE(panel->selectChKey));
}

// Freezes the canvas, waits for the snapshot, then swaps battle for lobby. Leaving earlier would
// put the lobby in the blurred picture instead of the battle. The hub is looked up anew after the
// wait, as it may have gone meanwhile.
engine::Routine UI_RoleSet::ToRoleSetIE(int chKey) {
  if (UIManager* hub = UIManager::uiManager) {
    hub->ShowCanvasFreezeMask();
    hub->ShowBlur_InCanvasBG();
  }
  while (BlurPending()) co_await engine::NextFrame{};
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
  if (IdleModeManager::me) IdleModeManager::me->BtnReturnToLobby();
  if (UIManager::uiManager) UIManager::uiManager->HideMainPannel();
  // Set before either way of opening, the head's tap or BtnOpenSet, so the close finds it.
  b_frmBattle = true;
  if (const auto* head = UI_ChBag::chHeadDic.Find(chKey); head && *head) {
    (*head)->DownPointer();
    co_return;
  }
  // No head for it: what the head's tap does outside a hero-choice view.
  if (UI_TeamEdit* edit = UI_TeamEdit::me) edit->selectChKey = chKey;
  BtnOpenSet();
}

// The two masks work in opposite ways: one object is switched on while the other button is
// disabled, and HideMask_BtnInRune reverses both.
void UI_RoleSet::ShowMask_BtnInRune() {
  if (mask_roleRune) mask_roleRune->SetActive(true);
  if (mask_outRune) mask_outRune->SetEnabled(false);
}

void UI_RoleSet::HideMask_BtnInRune() {
  if (mask_roleRune) mask_roleRune->SetActive(false);
  if (mask_outRune) mask_outRune->SetEnabled(true);
}

// ---- the level-up button's rate window ----

void UI_RoleSet::ShowMask_BtnLvUp() {
  if (mask_btnLvUp) mask_btnLvUp->SetActive(true);
  // Each showing of the mask counts as one upload towards the limit of three.
  _toServerCount += 1;
}

// After the first or second upload the mask goes at once. After the third a routine waits for
// Update to clear the count.
void UI_RoleSet::HideMask_BtnLvUp() {
  if (!B_APICountIsMax()) {
    if (mask_btnLvUp) mask_btnLvUp->SetActive(false);
    return;
  }
  StartCoroutine(HideMask_BtnLvUpIE());
}

engine::Routine UI_RoleSet::HideMask_BtnLvUpIE() {
  while (_toServerCount > 0) co_await engine::NextFrame{};
  if (mask_btnLvUp) mask_btnLvUp->SetActive(false);
}

// Time runs only at the limit; below it the count stays, however long the pause between uploads.
// The third upload starts the clock, and once it passes 5 seconds both values return to 0, which
// lets HideMask_BtnLvUpIE end.
void UI_RoleSet::Update() {
  if (!B_APICountIsMax()) return;
  // Unscaled: a paused battle does not hold the button.
  _toServerTime += engine::Time::unscaledDeltaTime();
  if (_toServerTime > kRateWindowSeconds) {
    _toServerTime = 0;
    _toServerCount = 0;
  }
}
