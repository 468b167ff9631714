/*
 * Switches the bag's book cells on or off in a coroutine, one cell per frame, resizing the scroll
 * area along the way. Opening and closing share that coroutine and its handle co_bookInMy, and
 * each stops a run in progress before starting its own. Opening raises the waiting mask first; the
 * run drops it at the end, then places the bag in the slot editor or opens it as a panel of its
 * own.
 */
#include "growth/UI_TalentBookBag.h"

#include <algorithm>
#include <vector>

#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentWash.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace {
// Ten cells give two resizes, after the fifth and the tenth.
constexpr int kResizeEvery = 5;
}

void UI_TalentBookBag::OpenMeAndActiveAllBooks() {
  // The object has to be active before the coroutine is started on it; the closing side checks for
  // the same thing.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // A hide still running would go on switching off cells that the new run has just shown.
  if (co_bookInMy) {
    StopAllCoroutines();
    co_bookInMy = {};
  }
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, LG::St("L_tip_budopeing"));
  co_bookInMy = StartCoroutine(SetOpenMeAndActiveAllBooksIE(true));
}

void UI_TalentBookBag::CloseMeAndActiveAllBooks() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  if (co_bookInMy) {
    StopCoroutine(co_bookInMy);
    co_bookInMy = {};
  }
  // The hub may already have switched the bag off, in which case no run starts and the cells keep
  // their state.
  if (gameObject()->activeInHierarchy()) co_bookInMy = StartCoroutine(SetOpenMeAndActiveAllBooksIE(false));
}

engine::Routine UI_TalentBookBag::SetOpenMeAndActiveAllBooksIE(bool open) {
  int counter = 0;
  resizes = 0;
  // Held as Refs and checked on each turn, because a cell can be destroyed during the frames this
  // run waits. Inactive cells are searched too, or opening would not find the ones hidden before.
  std::vector<engine::Ref<UI_TalentBookItem>> books;
  if (grid)
    for (UI_TalentBookItem* book : grid->GetComponentsInChildren<UI_TalentBookItem>(true)) books.emplace_back(book);
  const bool empty = books.empty();
  for (auto& book : books) {
    if (!book) continue;
    engine::GameObject* go = book->gameObject();
    if (open) {
      if (!go->activeSelf()) go->SetActive(true);
      if (book->status != UI_Talent::StatusKey_InBookBag) book->status = UI_Talent::StatusKey_InBookBag;
    } else if (go->activeSelf()) {
      go->SetActive(false);
    }
    co_await engine::WaitForEndOfFrame{};
    if (++counter == kResizeEvery) {
      counter = 0;
      ++resizes;
      if (scrollManager) scrollManager->ReSetScollSize();
    }
  }
  // Cleared at the end of the run, so the next open or close does not try to stop one that is
  // over.
  co_bookInMy = {};
  if (!open) co_return;
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->ForceCloseWaitBuy();
  if (UI_TalentWash::Opening()) {
    if (UI_TalentWash::me->bagPoint) {
      // Moved without keeping the world position, then set to zero, so the bag sits exactly on the
      // editor's anchor.
      transform()->SetParent(UI_TalentWash::me->bagPoint->transform(), false);
      transform()->localPosition = engine::Vector3::zero();
    }
    // The recommended page's button is shown first, since the next call may pick that page.
    ShowTuiJianPageBtn();
    ClickMoRenPage();
  } else if (hub) {
    hub->SetOpenPannel_LastSibling(gameObject());
  }
  if (empty) ShowEmptyMark();
  else HideEmptyMark();
}

void UI_TalentBookBag::ShowTuiJianPageBtn() {
  if (btn_pageTuiJian) btn_pageTuiJian->gameObject()->SetActive(true);
}

void UI_TalentBookBag::HideTuiJianPageBtn() {
  if (btn_pageTuiJian) btn_pageTuiJian->gameObject()->SetActive(false);
}

void UI_TalentBookBag::ClickMoRenPage() {
  const std::vector<int> lines = UI_Talent::RecommendedForSelected();
  bool owned = false;
  if (UI_Talent::me)
    for (const auto& [line, book] : UI_Talent::me->talentBookDic)
      if (book && std::find(lines.begin(), lines.end(), line) != lines.end()) owned = true;
  engine::Button* page = owned ? btn_pageTuiJian.get() : btn_pageQulaityDown.get();
  // Goes through the button's own event, so the page opens by the same listeners as a tap.
  if (page) page->onClick.Invoke();
}

void UI_TalentBookBag::ShowEmptyMark() {
  if (mark_impty && !mark_impty->activeSelf()) mark_impty->SetActive(true);
}

void UI_TalentBookBag::HideEmptyMark() {
  if (mark_impty && mark_impty->activeSelf()) mark_impty->SetActive(false);
}
