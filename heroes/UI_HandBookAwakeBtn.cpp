/*
 * Awakens one stage of a handbook entry: queues it for upload, marks it in the local save, then
 * has the handbook refresh the cell, the bonus figures and the page's red point.
 */
#include "heroes/UI_HandBookAwakeBtn.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "engine/core/Transform.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_HandBookHead.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"

namespace {
constexpr int kAwakeSound = 14;
constexpr int kAwakened = 2;
}  // namespace

void UI_HandBookAwakeBtn::SaveData() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf) return;
  auto& list = pf->readyDic_handBookType_LineOrqID[type];
  const std::string entry = std::to_string(_line) + "|" + std::to_string(_qID);
  if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

void UI_HandBookAwakeBtn::BtnAwakeQuality() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kAwakeSound);
  SaveData();
  if (SaveManager* s = SaveManager::me) s->dicHandBook_Type_Line_QIDOrStatus[type][_line][_qID] = kAwakened;
  UI_HandBook* book = UI_HandBook::me;
  // Both records are already made here, so the awakening is kept even without a handbook.
  if (!book) return;
  // The cell holding the button: its third parent up.
  engine::Transform* t = transform();
  // Running out of parents leaves t null: the cell refresh is skipped, the totals still update.
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  UI_HandBookHead* head = t ? t->gameObject()->GetComponent<UI_HandBookHead>() : nullptr;
  if (head) {
    book->ResetLeftQulaityBtn(head);
    head->ResetShow();
  }
  book->ResetAttDataAndSlider_1();
  book->SetTypeAttShow();
  book->AttDataSliderAction();
  book->ResetShowAwakeCount_2();
  book->CheckShowPageRedPoint(type);
}
