/*
 * Lets the player pick a language, confirm it and go back to login with it. A language press
 * records the choice and lights the confirm button; confirming applies and saves the language,
 * sends the lord head to the server and shows a pop-up whose OK starts the return. The confirm
 * button's state guards the choice: grey for the language in use, lit for another.
 */
#include "lobby/UI_Setting.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "platform/savestore/SaveStore.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
}

void UI_Setting::Start() {
  SetLinkButton();
  // The ref is tested when the delay ends, because the page may be gone by then.
  engine::Ref<UI_Setting> self(this);
  Invoke("SetLanguageButton", [self] { if (self) self->SetLanguageButton(); }, kLanguageButtonDelay);
}

// An empty name counts as Chinese. The result is null when the chosen button is not set, so the
// caller tests it.
engine::Button* UI_Setting::LanguageButton(const std::string& languageName) const {
  if (languageName.empty() || languageName == "Chinese") return btn_language_chinese.get();
  if (languageName == "Chinese (Taiwan)") return btn_language_chineseTW.get();
  if (languageName == "Spanish (Mexico)") return btn_language_mx.get();
  if (languageName == "Portuguese (Brazil)") return btn_language_br.get();
  return btn_language_english.get();
}

void UI_Setting::SetLanguageButton() {
  selectLanguage.clear();
  if (engine::Button* current = LanguageButton(PlayFabManager::language)) current->onClick.Invoke();
  // Must follow the press above, which can light the confirm button through `BtnPageSetMe`.
  BtnShowToGray();
}

void UI_Setting::BtnPageSetMe(const std::string& inputLanguage) {
  if (inputLanguage == PlayFabManager::language) {
    // An earlier choice stays in `selectLanguage`; the grey confirm button keeps it from being
    // applied.
    BtnShowToGray();
    return;
  }
  selectLanguage = inputLanguage;
  BtnShowToLight();
}

void UI_Setting::BtnShowToGray() {
  if (!btn_goChangeLanguage) return;
  btn_goChangeLanguage->SetInteractable(false);
  if (auto* image = btn_goChangeLanguage->gameObject()->GetComponent<engine::Image>()) image->color = kGrey;
}

void UI_Setting::BtnShowToLight() {
  if (!btn_goChangeLanguage) return;
  btn_goChangeLanguage->SetInteractable(true);
  if (auto* image = btn_goChangeLanguage->gameObject()->GetComponent<engine::Image>())
    image->color = engine::Color::white();
}

void UI_Setting::BtnGoChangeLanguage() {
  // Comes before the `LG::St` calls below, so the pop-up's texts are looked up with the new
  // language set.
  LG::SetLanguage(selectLanguage);
  platform::SaveStore::Save(kLanguageKey, selectLanguage);
  PlayFabManager::language = selectLanguage;
  // The return to login ends the backend client and the lord head it holds: send it now.
  if (PlayFabManager::me) PlayFabManager::me->SaveToServer_LordHeadID();
  UI_PopCom* pop = UI_PopCom::me;
  // With no pop-up there is no OK to wait for, so the return starts at once.
  if (!pop) {
    if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(false);
    return;
  }
  pop->CallPopCom(LG::St("L_zxchenggong"), LG::St("L_queding"));
  if (pop->btn_closeSmall) pop->btn_closeSmall->gameObject()->SetActive(false);
  if (pop->btn_close) pop->btn_close->gameObject()->SetActive(false);
  engine::Ref<UI_PopCom> popRef(pop);
  // The pop-up is shared through `UI_PopCom::me`, so listeners left by an earlier use must go or
  // OK would run them too.
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([popRef] {
    if (popRef) popRef->BtnCloseSet();
    if (UIManager::uiManager) UIManager::uiManager->ClearBlur();
    if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(false);
  });
}

void UI_Setting::BtnCloseSetServer() {
  if (PlayFabManager::me) PlayFabManager::me->SaveToServer_LordHeadID();
}

void UI_Setting::SetLinkButton() {
  if (!btn_link0) return;
  btn_link0->onClick.RemoveAllListeners();
  btn_link0->onClick.AddListener([] { engine::Application::OpenURL(communityAddress); });
  btn_link0->gameObject()->SetActive(false);
}
