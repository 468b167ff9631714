/*
 * Drives one node of a genius tree: selecting it, spending a point on it and showing its state.
 * ShowCheckUpBtn moves the screen's shared button onto the node and wires the press to raiseAction
 * or PointToUp, which refuses or spends the point, records the line and has the screen lock the
 * layer. The isUse and lockMe flags hold the state: taken (true, false), locked (false, true),
 * available (both false).
 */
#include "growth/UI_GeniusHead.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/RowEnums.h"
#include "engine/anim/Animator.h"
#include "growth/UI_Genius.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

UI_Genius* UI_GeniusHead::Screen() {
  if (!screen) screen = engine::Ref<UI_Genius>(gameObject()->GetComponentInParent<UI_Genius>());
  return screen.get();
}

void UI_GeniusHead::ShowCheckUpBtn() {
  UI_Genius* g = Screen();
  engine::Button* button = g && g->mp_talentCheckUpBtn ? g->mp_talentCheckUpBtn.get() : btn_checkUp.get();
  if (g) g->selectGenius = engine::Ref<UI_GeniusHead>(this);
  EFCheckUpShow();
  if (!button) return;
  engine::Transform* t = button->transform();
  t->SetParent(transform()->parent(), true);
  t->SetPosition(transform()->position());
  t->SetAsLastSibling();
  button->gameObject()->SetActive(true);
  // The button is shared between nodes, so the listener of the node shown before must go, or one
  // press would act on both.
  button->onClick.RemoveAllListeners();
  engine::Ref<UI_GeniusHead> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    if (self->raiseAction) self->raiseAction();
    else self->PointToUp();
  });
}

void UI_GeniusHead::EFCheckUpShow() {
  UI_Genius* g = Screen();
  if (!g || !g->ef_check) return;
  engine::Transform* ef = g->ef_check.get();
  ef->gameObject()->SetActive(true);
  ef->SetParent(transform(), false);
  ef->SetSiblingIndex(1);
  ef->localPosition = {v2.x, v2.y, 0};
  ef->localScale = engine::Vector3::one();
  // The image inside the marker appears only on an available node, neither taken nor locked.
  if (engine::Transform* image = ef->Find("Image")) image->gameObject()->SetActive(!isUse && !lockMe);
}

void UI_GeniusHead::CloseCheckUpBtn() {
  UI_Genius* g = Screen();
  if (g && g->ef_check) g->ef_check->gameObject()->SetActive(false);
  if (g && g->mp_talentCheckUpBtn) g->mp_talentCheckUpBtn->gameObject()->SetActive(false);
  if (UIManager* hub = UIManager::uiManager; hub && hub->descriptionPannel) hub->SetChildClosePannel(hub->descriptionPannel.get());
}

// Hides the button before any check, so a refused press closes it as well.
void UI_GeniusHead::PointToUp() {
  CloseCheckUpBtn();
  UI_Genius* g = Screen();
  UIManager* hub = UIManager::uiManager;
  auto refuse = [hub](const char* term) {
    if (hub) hub->CallPrompt(LG::St(term), 0);
  };
  if (isUse) return refuse("L_gnius_notsamep");
  if (lockMe) return refuse("L_gnius_notp");
  if (!g || g->_havePoint <= 0) return refuse("L_gnius_nopoint");
  g->PointChange(true);
  SaveManager* s = SaveManager::me;
  if (s) {
    // The list is optional and may not exist yet; the search below keeps a line from being stored
    // twice.
    if (!s->list_AddedGeniusLine) s->list_AddedGeniusLine.emplace();
    auto& taken = *s->list_AddedGeniusLine;
    if (std::find(taken.begin(), taken.end(), _myDataLine) == taken.end()) taken.push_back(_myDataLine);
  }
  g->LockSameLayerAndShowNext(_myDataLine, _typeID);
  // Comes after the layer lock, so this node ends up taken whatever status that call left on it.
  SetStatus_IsUse();
  if (PlayFabManager::me) PlayFabManager::me->geniusIsChge = true;
  if (s) s->AddTaskMainAndSave(TaskType::setGenius, "0", 1);
  if (hub) hub->CloseDescription();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(3);
  StartCoroutine(ShowUpEffect());
}

engine::Routine UI_GeniusHead::ShowUpEffect() {
  UI_Genius* g = Screen();
  if (!g || !g->ef_talentUp) co_return;
  g->ef_talentUp->gameObject()->SetActive(true);
  g->ef_talentUp->SetPosition(transform()->position());
  if (auto* a = g->ef_talentUp->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Awake");
  co_await engine::WaitForSeconds(0.5f);
  // The screen is looked up again because it may have gone during the half-second wait.
  if (UI_Genius* again = Screen(); again && again->ef_talentUp) again->ef_talentUp->gameObject()->SetActive(false);
}

void UI_GeniusHead::SetStatus_IsUse() {
  isUse = true;
  lockMe = false;
  if (activeLight) activeLight->SetActive(true);
  SetIconToBlack(false);
}

void UI_GeniusHead::SetStatus_LockMe() {
  isUse = false;
  lockMe = true;
  if (activeLight) activeLight->SetActive(false);
  SetIconToBlack(true);
}

void UI_GeniusHead::SetStatus_ShowMe() {
  isUse = false;
  lockMe = false;
  if (activeLight) activeLight->SetActive(false);
  SetIconToBlack(false);
}

void UI_GeniusHead::SetIconToBlack(bool black) {
  if (UIManager::uiManager && icon) UIManager::uiManager->SetImageGrayBlue(icon.get(), black);
}
