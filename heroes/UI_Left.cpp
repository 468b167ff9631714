/*
 * Runs the left panel for the hero selected in UI_TeamEdit. Awake sets callbacks that open the
 * panel or press one of its tabs; CallLeftSet opens it and refreshes the level box, card and
 * weapon; BtnCloseSet handles leaving, with a return to battle if the player came from there. The
 * hero key is read from selectChKey at each refresh, so it has to be set before CallLeftSet.
 */
#include "heroes/UI_Left.h"

#include <optional>

#include "battle/flow/IdleModeManager.h"
#include "data/MyDataClass.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/anim/Animator.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "lobby/LobbyManager.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_Toggles.h"

namespace {
// Presses a tab as the player does: its click event.
std::function<void()> Press(engine::Ref<engine::Button> UI_Left::*tab, engine::Ref<UI_Left> self) {
  // The tab is a member pointer resolved at each call, so a button assigned after Awake still
  // works, and a destroyed panel or unset tab turns the call into nothing.
  return [self, tab] {
    if (self && ((*self).*tab)) ((*self).*tab)->onClick.Invoke();
  };
}

void Trigger(engine::GameObject* go, const char* trigger) {
  if (!go) return;
  if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}
}  // namespace

void UI_Left::Awake() {
  me = this;
  engine::Ref<UI_Left> self(this);
  Ac_CallLeftSet = [self] {
    if (self) self->CallLeftSet();
  };
  Ac_Page_Base = Press(&UI_Left::page_base, self);
  Ac_Page_Talent = Press(&UI_Left::page_talent, self);
  Ac_Page_Transfer = Press(&UI_Left::page_tansfer, self);
}

void UI_Left::OnDestroy() {
  // If another panel has since taken over me, the callbacks are its own and must outlive this one.
  if (me != this) return;
  me = nullptr;
  Ac_CallLeftSet = Ac_Page_Base = Ac_Page_Talent = Ac_Page_Transfer = nullptr;
}

void UI_Left::CallLeftSet() {
  UIManager* hub = UIManager::uiManager;
  if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Exp(true);
  if (hub) {
    hub->SetChildOpenPannel(gameObject());
    if (leftTeams) hub->SetChildClosePannel(leftTeams.get());
  }
  if (UI_Tansfer* transfer = UI_Tansfer::me) {
    transfer->ShowHideResetBtn();
    transfer->ResetMe();
  }
  ShowHideLevelUpBox(true);
  ShowCard();
  ShowWeapon();
  // Just above the roster screen when it is open, else above the hero bag.
  if (UI_TeamEdit* edit = UI_TeamEdit::me) {
    engine::GameObject* below = edit->iAmOpen ? edit->gameObject() : edit->ChBagPannel.get();
    // Sibling indexes can only be compared under one parent. With the roster at index 4, this
    // panel is given 5 and so draws over it.
    if (below && below->transform()->parent() == transform()->parent())
      transform()->SetSiblingIndex(below->transform()->GetSiblingIndex() + 1);
  }
  if (left_base && hub) hub->SetChildOpenPannel(left_base.get());
  // Each opening starts on the base tab, whichever was used last.
  if (uI_Toggles && page_base) uI_Toggles->BtnSwitchChange(page_base->gameObject());
}

void UI_Left::ShowWeapon() {
  if (weaponCell && UI_TeamEdit::me) UI_WeaponBag::ShowHeroWeapon(weaponCell.get(), UI_TeamEdit::me->selectChKey);
}

void UI_Left::ShowHideLevelUpBox(bool show) {
  // When showing, exactly one of the button and the max-level mark is on; when hiding, both go off
  // and the level isn't looked up.
  const bool atMax = show && B_LevelIsMax();
  if (btn_levelUp) btn_levelUp->gameObject()->SetActive(show && !atMax);
  if (obj_levelIsMax) obj_levelIsMax->SetActive(atMax);
}

// A missing save, roster or level entry counts as not at the maximum, so the level-up button stays
// visible.
bool UI_Left::B_LevelIsMax() const {
  SaveManager* s = SaveManager::me;
  if (!s || !UI_TeamEdit::me) return false;
  const int* level = s->dic_ChKey_Level.Find(UI_TeamEdit::me->selectChKey);
  if (!level) return false;
  // Without the constants table the cap falls to 0, and any level from 0 up then counts as the
  // maximum. With a cap of 60, level 59 can still rise and 60 can't.
  const int cap = s->dataMyM && s->dataMyM->Table ? ConstantInt(*s->dataMyM->Table, ConstantRow::HeroLevelCap) : 0;
  return cap <= *level;
}

void UI_Left::ShowCard() {
  const int chKey = UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1;
  const std::optional<TankDataClass> row = UI_TeamEdit::HeroRow(chKey);
  // A key without a row leaves the previously shown card untouched.
  if (!row) return;
  if (im_cardBigShow) {
    im_cardBigShow->sprite = UIManager::GetRoleSpriteBigCard_ChKey(chKey);
    if (engine::Transform* parent = im_cardBigShow->transform()->parent()) Trigger(parent->gameObject(), "Awake");
  }
  const auto* weapons = SaveManager::me->dataWeaponM.get();
  // The hero's weapon line must be a valid row index: of 10 rows, 9 is armed while 10 and -1 are
  // not. Unarmed heroes get an empty mode text, which also wipes the one left by the hero shown
  // before.
  const bool armed = weapons && weapons->Table && row->weaponLine >= 0 && row->weaponLine < weapons->Count();
  if (mark_tx_atkMode) {
    std::string mode = armed ? UIManager::ReturnAtkModeText(row->weaponLine) : std::string();
    // The space is added only along with a target text, so a mode on its own has no trailing
    // blank.
    if (const std::string target = armed ? UIManager::ReturnTargetText(row->weaponLine) : ""; !target.empty())
      mode += " " + target;
    mark_tx_atkMode->SetText(mode);
  }
  if (mark_im_dingwei) {
    mark_im_dingwei->sprite = UIManager::ReturnRoleDingWeiSprite(row->DingWei);
    if (mark_im_dingwei->transform()->childCount() > 0)
      if (auto* tx = mark_im_dingwei->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()) {
        tx->SetText(UIManager::ReturnRoleDingWeiText(row->DingWei));
        tx->color = UIManager::ReturnRoleDingWeiTextColor(row->DingWei);
      }
  }
  Trigger(left_middle.get(), "Awake");
}

void UI_Left::BtnCloseSet() {
  if (LobbyManager* lobby = LobbyManager::me; lobby && lobby->b_frmBattle) {
    // Cleared before the calls below, so one visit from battle leads to one return and a later
    // close acts as a plain one.
    lobby->b_frmBattle = false;
    if (UI_ChBag::Action_BtnClose) UI_ChBag::Action_BtnClose();
    if (IdleModeManager::me) IdleModeManager::me->BtnReturnToBattle();
  }
  if (UI_Tansfer::me && UI_Tansfer::me->b_tansferChange) UI_Tansfer::me->Server_TansferRest();
}
