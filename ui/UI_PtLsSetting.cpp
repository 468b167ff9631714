/*
 * Builds the orientation dialog from code and handles its two answers. CallMe puts it on the top
 * canvas, picks the message from the current screen orientation and rescales it after a short
 * delay. The answers set SaveManager::b_autoFlipOFF to opposite values and both end in CloseSet.
 * Whether the dialog is open and which orientation it offers are kept in statics of UIManager.
 */
#include "ui/UI_PtLsSetting.h"

#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UI_IsOn.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

engine::GameObject* Label(const std::string& name, const std::string& term, engine::Transform* parent,
                          engine::Vector2 at) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->SetSizeDelta({600, 120});
  rt->SetAnchoredPosition(at);
  go->AddComponent<engine::RichText>()->SetText(LG::St(term));
  return go;
}

engine::Button* DialogButton(const std::string& name, const std::string& term, engine::Transform* parent,
                             engine::Vector2 at) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->SetSizeDelta({220, 90});
  rt->SetAnchoredPosition(at);
  go->AddComponent<engine::Image>();
  // The caption takes no raycasts, so a press on it reaches the button's image.
  Label("tx", term, go->transform(), {0, 0})->GetComponent<engine::RichText>()->raycastTarget = false;
  return go->AddComponent<engine::Button>();
}

engine::GameObject* BuildDialog(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  static_cast<engine::RectTransform*>(root->transform())->SetSizeDelta({0, 0});
  auto* move = engine::GameObject::Create<engine::RectTransform>("Move", root->transform());
  static_cast<engine::RectTransform*>(move->transform())->SetSizeDelta({700, 400});
  auto* dialog = root->AddComponent<UI_PtLsSetting>();
  root->AddComponent<AutoFlipScale>()->b_name_Move = true;
  // Both messages occupy the same spot, so only one may be active at a time; CallMe sees to that.
  dialog->obj_frm_ptToLs = Label("frm_ptToLs", "L_ptls_toLs", move->transform(), {0, 80});
  dialog->obj_frm_lsToPt = Label("frm_lsToPt", "L_ptls_toPt", move->transform(), {0, 80});
  dialog->btn_selectOver = DialogButton("btn_selectOver", "L_queding", move->transform(), {150, -100});
  dialog->btn_no = DialogButton("btn_no", "L_quxiao", move->transform(), {-150, -100});
  return root;
}

// Registered during static initialisation, so the builder is known by its name before any code
// asks for the dialog.
const bool kRegistered = engine::Templates::Register(UI_PtLsSetting::kBuilder, BuildDialog);

}  // namespace

void UI_PtLsSetting::Start() {
  // The listeners hold a reference that can be tested, not a bare this, so a press after the
  // dialog is destroyed does nothing.
  engine::Ref<UI_PtLsSetting> self(this);
  if (btn_selectOver) btn_selectOver->onClick.AddListener([self] {
    if (self) self->BtnYES();
  });
  if (btn_no) btn_no->onClick.AddListener([self] {
    if (self) self->BtnNo();
  });
}

void UI_PtLsSetting::CallMe() {
  UIManager* hub = UIManager::uiManager;
  if (hub && hub->topCanvas) {
    transform()->SetParent(hub->topCanvas->transform(), true);
    transform()->SetAsLastSibling();
    hub->topCanvas->sortingOrder = 5;
  }
  // Position, size and scale are relative to the parent, so they are reset only after the move to
  // the top canvas.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
  }
  transform()->localScale = engine::Vector3::one();
  UIManager::b_ptlsSettingIsOpen = true;
  // The target is what the screen reads now: in portrait the message about switching to portrait
  // is shown, otherwise the one for landscape.
  UIManager::b_ptlsSettingTargetIsPt = UIManager::B_ScreenIsPortrait();
  const bool toPt = UIManager::b_ptlsSettingTargetIsPt;
  if (obj_frm_lsToPt) obj_frm_lsToPt->SetActive(toPt);
  if (obj_frm_ptToLs) obj_frm_ptToLs->SetActive(!toPt);
  engine::Ref<UI_PtLsSetting> self(this);
  // SetScale reads the orientation again when the delay of 0.3 seconds is over, so a turn in the
  // meantime still counts.
  Invoke("SetScale", [self] {
    if (self) self->SetScale();
  }, kScaleDelay);
}

void UI_PtLsSetting::SetScale() {
  if (auto* flip = GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::B_ScreenIsPortrait());
}

void UI_PtLsSetting::BtnYES() {
  SaveManager::b_autoFlipOFF = false;
  CloseSet();
  // Uses the orientation at the time of the press, which may differ from the one the dialog was
  // opened for.
  if (UIManager::uiManager) UIManager::uiManager->ForceGoFilp(UIManager::B_ScreenIsPortrait());
}

void UI_PtLsSetting::BtnNo() {
  SaveManager::b_autoFlipOFF = true;
  if (UIManager::uiManager && UIManager::uiManager->ison_autoFilip) {
    UI_IsOn* lockSwitch = UIManager::uiManager->ison_autoFilip.get();
    // A switch that has not started yet has not taken its toggle.
    if (!lockSwitch->toggle) lockSwitch->toggle = lockSwitch->GetComponent<engine::Toggle>();
    // The switch's own change handler stores it and locks the device; run it once.
    if (lockSwitch->toggle) lockSwitch->toggle->SetIsOnWithoutNotify(true);
    // Called directly, because the quiet setter above notifies no listener.
    lockSwitch->SetIsOn();
  }
  CloseSet();
}

void UI_PtLsSetting::CloseSet() {
  // Cleared before the hub is looked for, so the dialog counts as closed even without one.
  UIManager::b_ptlsSettingIsOpen = false;
  if (UIManager* hub = UIManager::uiManager) {
    hub->SetClosePannel(gameObject());
    hub->ClearBlur();
  }
}
