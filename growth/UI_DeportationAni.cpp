/*
 * Puts a full-screen panel over the game in one of three forms: a head with a name, a row of
 * books, or a box opening. Each show call stops the previous idle, wakes the animator, records the
 * form, raises the panel with the freeze mask and sets the shared aniGoing flag. HideMe undoes
 * this and has to follow every show, or the mask stays up. Only the hero head calls it by itself,
 * through a timed coroutine.
 */
#include "growth/UI_DeportationAni.h"

#include "data/ItemDataClass.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"

namespace {
constexpr int kShowSound = 22, kHideSound = 14, kHideEffect = 1;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void UI_DeportationAni::Awake() {
  // The newest instance to awake becomes the shared one. An animator that is already assigned is
  // kept.
  me = this;
  if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void UI_DeportationAni::CallAudioChildID(int n) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(n);
}

void UI_DeportationAni::StopIdle() {
  // An idle left from an earlier show would hide this one.
  if (idle_.running()) StopCoroutine(idle_);
  idle_ = {};
}

// The part shared by the head and book forms. It stops the old idle first, so ShowMe must start
// its new one after this call.
void UI_DeportationAni::CommonShow(int type) {
  StopIdle();
  if (animator) animator->SetEnabled(true);
  _getTypeID = type;
  CallAudioChildID(kShowSound);
  if (UIManager::uiManager) {
    UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
    UIManager::uiManager->ShowCanvasFreezeMask();
  }
  aniGoing = true;
}

void UI_DeportationAni::ShowMe(int _typeID, const engine::Sprite& head, const std::string& name) {
  CommonShow(_typeID);
  Show(type0, true);
  Show(type1, false);
  Show(type_openBox, false);
  // Type 4 opens its speech bubble at once, while type 0 waits for HeroIdle to do it a second
  // later. Other types start no idle and stay until HideMe is called.
  if (_typeID == 0 || _typeID == 4) {
    idle_ = StartCoroutine(HeroIdle());
    if (im_roleHead) {
      im_roleHead->gameObject()->SetActive(true);
      im_roleHead->sprite = head;
    }
    if (im_otherHead) im_otherHead->gameObject()->SetActive(false);
    std::string term = "L_zaijian";
    if (_typeID == 4) {
      Show(roleChat, true);
      term = "L_zbrudui";
    }
    if (tx_chatDes) tx_chatDes->SetText(LG::St(term));
  } else {
    if (im_roleHead) im_roleHead->gameObject()->SetActive(false);
    if (im_otherHead) {
      im_otherHead->gameObject()->SetActive(true);
      im_otherHead->sprite = head;
    }
  }
  if (tx_name) tx_name->SetText(name);
}

engine::Routine UI_DeportationAni::HeroIdle() {
  co_await engine::WaitForSeconds(1.0f);
  if (aniGoing) Show(roleChat, true);
  co_await engine::WaitForSeconds(2.5f);
  // HideMe switches the bubble off, so an active bubble means the panel is still up, now 1 + 2.5 =
  // 3.5 seconds after the start.
  if (roleChat && roleChat->activeSelf()) {
    // Cleared first because HideMe calls StopIdle, which would otherwise stop the very coroutine
    // that is making the call.
    idle_ = {};
    HideMe();
  }
}

void UI_DeportationAni::ShowMeWash(const std::vector<engine::Sprite>& heads, const std::vector<engine::Sprite>& qualitys) {
  // An earlier show may have shrunk some holders to zero, so all start again at full size.
  for (auto& b : books)
    if (b) b->localScale = engine::Vector3::one();
  CommonShow(3);
  Show(type0, false);
  Show(type1, true);
  Show(type_openBox, false);
  for (std::size_t i = 0; i < books.size(); ++i) {
    engine::Transform* holder = books[i].get();
    if (!holder) continue;
    // A sprite without a name counts as no book. With five holders and three named heads, holders
    // 3 and 4 are shrunk away.
    if (i < heads.size() && !heads[i].name.empty()) {
      engine::Transform* icon = holder->Find("icon");
      engine::Transform* bg = holder->Find("bg_quality");
      auto* iconImage = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
      auto* bgImage = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
      if (iconImage && bgImage) {
        iconImage->sprite = heads[i];
        // A missing quality clears the background, so the one from an earlier show does not
        // remain.
        bgImage->sprite = i < qualitys.size() ? qualitys[i] : engine::Sprite{};
      }
    } else {
      holder->localScale = engine::Vector3::zero();
    }
  }
}

// Repeats most of CommonShow instead of calling it, because here aniGoing depends on the animator
// and a trigger has to be fired.
void UI_DeportationAni::ShowOpenTalentBox(int _qulity, int _openCount) {
  StopIdle();
  // Only the opening animation's end clears the flag: without one it ends at once.
  aniGoing = static_cast<bool>(animator);
  Show(type0, false);
  Show(type1, false);
  Show(type_openBox, true);
  if (animator) {
    // HideMe leaves the animator disabled, so it is enabled before the trigger is set.
    animator->SetEnabled(true);
    animator->SetTrigger("OpenBox");
  }
  _getTypeID = 4;
  CallAudioChildID(kShowSound);
  if (UIManager::uiManager) {
    UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
    UIManager::uiManager->ShowCanvasFreezeMask();
  }
  if (tx_openBoxCount) tx_openBoxCount->SetText("x" + std::to_string(_openCount));
  // Quality 2 takes row 57 and quality 1 row 56; any other value falls back to 55. The row is read
  // only if the item table reaches that far.
  const int row = _qulity == 2 ? 57 : (_qulity == 1 ? 56 : 55);
  if (im_randomBoxOFF && SaveManager::me && SaveManager::me->dataItemM && row < SaveManager::me->dataItemM->Count())
    im_randomBoxOFF->sprite = engine::Sprite{(*SaveManager::me->dataItemM)[row].icon.name};
  if (im_randomBoxON) im_randomBoxON->sprite = UIManager::GetRandomBox(_qulity);
}

void UI_DeportationAni::HideMe() {
  StopIdle();
  CallAudioChildID(kHideSound);
  // Books and box openings close without the effect, and so does ShowMe type 4, which shares its
  // number with the box.
  if (_getTypeID != 3 && _getTypeID != 4 && UIEffectManager::me)
    UIEffectManager::me->CallUIEffectFrmChild(kHideEffect, transform()->position(), 1.0f);
  if (UIManager::uiManager) {
    UIManager::uiManager->HideCanvasFreezeMask();
    UIManager::uiManager->SetClosePannel(gameObject());
  }
  Show(roleChat, false);
  Show(type0, false);
  Show(type1, false);
  Show(type_openBox, false);
  aniGoing = false;
  if (animator) animator->SetEnabled(false);
}
