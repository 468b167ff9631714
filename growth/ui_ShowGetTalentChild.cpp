/*
 * Plays one box of the talent reveal. SetToMe puts the book in place at zero size, OpenMe starts
 * the coroutine, and Reveal waits for the talent box result, breaks the box and brings the book to
 * full size. SetToMe has to run first, as it supplies the quality and the outcome that choose the
 * animations. UI_ShowGetTalent is told of the start and the end through two callbacks that may be
 * unset.
 */
#include "growth/ui_ShowGetTalentChild.h"

#include "backend/PlayFabManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentBookItem.h"
#include "ui/AudioControl.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"

namespace {
engine::Animator* AnimatorOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr; }
}  // namespace

engine::Button* ui_ShowGetTalentChild::button() const { return gameObject()->GetComponent<engine::Button>(); }

void ui_ShowGetTalentChild::Start() {
  if (auto* b = button()) {
    // The listener holds a Ref and checks it, so a click after this component is gone does
    // nothing.
    engine::Ref<ui_ShowGetTalentChild> self(this);
    b->onClick.AddPersistentListener([self] { if (self) self->OpenMe(); });
  }
}

void ui_ShowGetTalentChild::ResetButtonEnabled(bool on) {
  if (auto* b = button()) b->SetInteractable(on);
}

void ui_ShowGetTalentChild::SetToMe(engine::GameObject* book, const std::string& outcome) {
  // The old outcome and trigger are replaced even when book is null, so a place without a book
  // reveals nothing stale.
  saveBook = engine::Ref<engine::GameObject>(book);
  type = outcome;
  bookTrigger.clear();
  if (!book) return;
  if (auto* cell = book->GetComponent<UI_TalentBookItem>()) _qualityID = cell->qualityID;
  engine::Transform* holder = transform()->Find("talentPoint");
  book->transform()->SetParent(holder ? holder : transform(), false);
  book->transform()->localScale = engine::Vector3::zero();
}

void ui_ShowGetTalentChild::OpenMe() {
  if (!gameObject()->activeInHierarchy()) return;
  // Disabled before the coroutine starts, so a second tap cannot start a second reveal; Reveal
  // does not enable it again.
  ResetButtonEnabled(false);
  StartCoroutine(Reveal());
  if (UI_ShowGetTalent::Action_CloseBtnActive) UI_ShowGetTalent::Action_CloseBtnActive(false);
}

engine::Routine ui_ShowGetTalentChild::Reveal() {
  // The popup path skips this wait. The loop tests the manager again each frame, so it also ends
  // if the manager goes away.
  if (!UI_ShowGetTalent::b_frmPopShowItem && PlayFabManager::me && !PlayFabManager::me->talentBoxIsGetOver) {
    UIManager::openWait = true;
    while (PlayFabManager::me && !PlayFabManager::me->talentBoxIsGetOver) co_await engine::NextFrame{};
    UIManager::openWait = false;
  }
  engine::Transform* box = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  if (engine::Animator* a = AnimatorOf(box)) {
    // Quality 2 plays effect 8 with sound 18, and quality 4 plays effect 10 with sound 19. Outside
    // 0 to 4 both are skipped, but the box still breaks.
    if (_qualityID >= 0 && _qualityID <= 4) {
      if (UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(6 + _qualityID, transform()->position(), 2.0f);
      if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(_qualityID < 3 ? 18 : 19);
    }
    if (_qualityID < 3) {
      a->SetTrigger("Break");
      co_await engine::WaitForSeconds(0.5f);
    } else {
      a->SetTrigger("Break_Q4");
      ChangeParticelColor();
      co_await engine::WaitForSeconds(1.5f);
    }
  }
  // Tested after the waits, since the book may have been destroyed in the meantime.
  if (saveBook) {
    saveBook->transform()->localScale = engine::Vector3::one();
    if (engine::Animator* holder = AnimatorOf(transform()->Find("talentPoint"))) holder->SetTrigger("Awake");
    bookTrigger = type == "new" ? "New" : type == "starUp" ? "StarUp" : type == "chip" ? "ChipUp" : "";
    if (auto* a = saveBook->GetComponent<engine::Animator>()) {
      a->SetEnabled(true);
      if (!bookTrigger.empty()) a->SetTrigger(bookTrigger);
    }
  }
  if (UI_ShowGetTalent::Action_ShowCloseButton) UI_ShowGetTalent::Action_ShowCloseButton();
  // Cleared last, so the callback above still sees this place as running.
  b_showDoint = false;
}

void ui_ShowGetTalentChild::ChangeParticelColor() {
  engine::Transform* ef = transform()->Find("ef_Q4");
  if (!ef) return;
  const engine::Color color = _qualityID == 4 ? engine::Color(engine::Color32{255, 0, 30, 255})
                                              : engine::Color(engine::Color32{255, 128, 0, 255});
  for (auto* p : ef->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) p->main.startColor = color;
}
