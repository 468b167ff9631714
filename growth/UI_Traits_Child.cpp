/*
 * Builds and drives a single trait row: its look, its affordability, and the activation behind its
 * button. A builder registered with the template system assembles the row, and UI_Traits then
 * fills it through InitMe and places it with Show or Hide. A tap opens a pop-up whose confirmation
 * runs AddPoint, which records the trait in the save and the upload queue before asking the screen
 * to recount. Rows reach the screen through its static callbacks and read the shared _remainPoint.
 */
#include "growth/UI_Traits_Child.h"

#include <cmath>

#include "backend/PlayFabManager.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Traits.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
// Makes a named child under parent with a RectTransform and returns the component of type T added
// to it.
template <class T>
T* Part(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent)->AddComponent<T>();
}

engine::GameObject* BuildRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(tmpl.name, parent);
  auto* row = go->AddComponent<UI_Traits_Child>();
  engine::Transform* t = go->transform();
  go->AddComponent<engine::Image>();
  row->btn_des = go->AddComponent<engine::Button>();
  engine::Ref<UI_Traits_Child> self(row);
  // The listener keeps a Ref to the row, so a click after the row is destroyed does nothing.
  row->btn_des->onClick.AddPersistentListener([self] { if (self) self->BtnAddPoint(); });
  row->im_add = Part<engine::Image>("im_add", t);
  row->im_icon = Part<engine::Image>("im_icon", t);
  row->tx_name = Part<engine::Text>("tx_name", t);
  row->tx_needPoint = Part<engine::Text>("tx_needPoint", t);
  row->mark_Over = engine::GameObject::Create<engine::RectTransform>("mark_Over", t, false);
  row->mark_Activing = engine::GameObject::Create<engine::RectTransform>("mark_Activing", t, false);
  return go;
}

// Lets a template that carries the kRowBuilder key produce rows through BuildRow.
const bool kRegistered = engine::Templates::Register(UI_Traits_Child::kRowBuilder, BuildRow);
}  // namespace

void UI_Traits_Child::InitMe(const TraitsDataClass& row, int line, bool active) {
  _dataLine = line;
  data = row;
  if (tx_name) tx_name->SetText(LG::St(row.name));
  _needPoint = row._needPoint;
  if (tx_needPoint) tx_needPoint->SetText(std::to_string(_needPoint));
  if (im_icon) im_icon->sprite = UIManager::GetTraitsSprite(row.icon);
  b_active = active;
  // Comes last, since it reads the b_active and _needPoint set above.
  ResetShow();
}

void UI_Traits_Child::Show() {
  b_canUse = true;
  // The table line serves as a provisional position; UI_Traits::ResetChild sorts the rows
  // afterwards.
  if (UI_Traits::Ac_MoveIn) UI_Traits::Ac_MoveIn(transform(), _dataLine);
}

void UI_Traits_Child::Hide() {
  b_canUse = false;
  if (UI_Traits::Ac_MoveOut) UI_Traits::Ac_MoveOut(transform());
}

void UI_Traits_Child::ResetShow() {
  if (b_active) {
    if (mark_Over) mark_Over->SetActive(true);
    if (mark_Activing) mark_Activing->SetActive(true);
    if (im_add) im_add->gameObject()->SetActive(false);
    // An active row skips the point check, so b_notEnouth keeps its earlier value here.
    return;
  }
  if (mark_Over) mark_Over->SetActive(false);
  if (mark_Activing) mark_Activing->SetActive(false);
  if (im_add) im_add->gameObject()->SetActive(true);
  PointEnouthCheck();
}

void UI_Traits_Child::PointEnouthCheck() {
  // A need equal to the points left is affordable: with 2 points left, a need of 2 passes and a
  // need of 3 does not.
  b_notEnouth = UI_Traits::_remainPoint < _needPoint;
  if (im_add) im_add->sprite = UI_Traits::TraitsAddBtnSprite(!b_notEnouth);
}

std::string UI_Traits_Child::DescriptionAddFloat(const std::string& des, float value, DesType type) {
  // A percentage of a float value: 0.15 is 15, not 15.000001.
  if (type == DesType::isPer)
    return UIManager::ReplaceF1(des, UIManager::FloatToText(static_cast<float>(std::round(value * 100.0 * 1e4) / 1e4)) + "%");
  return UIManager::ReplaceF1(des, UIManager::FloatToText(value));
}

void UI_Traits_Child::BtnAddPoint() {
  std::optional<std::string> mark;
  // The active state takes precedence, so an activated trait is reported as such even when points
  // are short as well.
  if (b_active) mark = LG::St("L_yijihuok");
  else if (b_notEnouth) mark = LG::St("L_gnius_nopoint");
  if (!UI_PopCom::me) return;
  engine::Ref<UI_Traits_Child> self(this);
  UI_PopCom::me->CallPopComAction(DescriptionAddFloat(LG::St(data.description), data._float, data.desType),
                                  LG::St("L_jihuo"), "<size=85%>" + LG::St(data.name), [self] {
                                    if (self) self->AddPoint();
                                  },
                                  mark, b_notEnouth);
}

// Expects an inactive row with enough points, as it checks neither. The save is updated first
// because the recount reads it, and the recount precedes Ac_CheckEnouth because that compares each
// row with the new _remainPoint. From 5 points, activating a trait of 2 leaves 3, and rows needing
// more than 3 go dark.
void UI_Traits_Child::AddPoint() {
  const int chKey = UI_Traits::_selectChKey;
  if (SaveManager::me) SaveManager::me->Add_ChKey_TraitsID(chKey, _dataLine);
  if (PlayFabManager::me) PlayFabManager::me->AddChkeyTraitsToReadyDic(chKey, _dataLine);
  if (UI_Traits::Ac_ResetPoint) UI_Traits::Ac_ResetPoint();
  if (UI_Traits::Ac_CheckEnouth) UI_Traits::Ac_CheckEnouth();
  if (UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(11, transform()->position(), 2.0f);
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(8);
  if (UI_TeamEdit::me) {
    UI_TeamEdit::me->ShowTraitsPoint();
    UI_TeamEdit::me->ShowTraitsICON();
  }
  // Set after the shared check, then ResetShow swaps this row's add icon for the marks.
  b_active = true;
  ResetShow();
}
