/*
 * Lets the player choose how many units of a shop line to buy and shows the total price beside
 * what is held. CallPopBuy fills the picker from a row and its card; Add, AddThen and Minus change
 * the shared _selectBuyCount, and after a change both Reset methods renew the texts and the
 * buttons. The shop wires btn_buy itself before each opening and reads the count at the press.
 */
#include "store/UI_PopBuy.h"

#include <algorithm>

#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

void UI_PopBuy::Start() {
  engine::Ref<UI_PopBuy> self(this);
  if (btn_add) btn_add->onClick.AddListener([self] { if (self) self->Add(); });
  if (btn_addMax) btn_addMax->onClick.AddListener([self] { if (self) self->AddThen(); });
  if (btn_minus) btn_minus->onClick.AddListener([self] { if (self) self->Minus(); });
}

long long UI_PopBuy::Held() const {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(_needItemID) : nullptr;
  return n ? *n : 0;
}

void UI_PopBuy::CallPopBuy(int needItem, int oneNeedCount, const StoreItemDataClass& row, const UI_StoreHead& card) {
  // A preset below 2 means none. It is cleared at once so that it cannot reach a later opening.
  _selectBuyCount = SettingBuyCount >= 2 ? SettingBuyCount : 1;
  SettingBuyCount = 0;
  _needItemID = needItem;
  _oneNeedCount = oneNeedCount;
  _onceItemCount = card.b_isMinutesGold ? card._canGetAllGold : card._itemCount;
  if (tx_name) tx_name->SetText(LG::St(row.name));
  if (im_quality && card.im_qualityBG) im_quality->sprite = card.im_qualityBG->sprite;
  if (im_head && card.im_icon) im_head->sprite = card.im_icon->sprite;
  SaveManager* s = SaveManager::me;
  if (im_needItemHead && s && s->dataItemM && needItem >= 0 && needItem < s->dataItemM->Count())
    im_needItemHead->sprite.name = (*s->dataItemM)[needItem].icon.name;
  // Zero is kept apart from -1: a limited line with nothing left greys every button, while an
  // unlimited one is bound by the stock alone.
  _limitedRemain = row._buyLimit <= 0 ? -1 : card._remain;
  // The server sells a random line one unit at a time.
  if (card.typeName == "random") {
    _selectBuyCount = 1;
    _limitedRemain = std::min(_limitedRemain < 0 ? 1 : _limitedRemain, 1);
  }
  ResetCountShow();
  ResetAddMinusStausShow();
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}

void UI_PopBuy::ResetCountShow() {
  const long long total = static_cast<long long>(_oneNeedCount) * _selectBuyCount;
  if (tx_selectCount) tx_selectCount->SetText(std::to_string(_selectBuyCount));
  if (tx_needCount) {
    tx_needCount->SetText(std::to_string(total) + "/" + std::to_string(Held()));
    tx_needCount->color = engine::Color(Held() < total ? UIManager::color_red : UIManager::color_white);
  }
  if (tx_itemCount)
    tx_itemCount->SetText("x" + UIManager::ToThousand(static_cast<std::int64_t>(_onceItemCount) * _selectBuyCount));
}

void UI_PopBuy::ResetAddMinusStausShow() {
  // Worked in 64 bits, since price times count may pass the 32-bit range. The first matching case
  // wins: with 35 held at a price of 10, count 3 costs 30 but 4 would cost 40, so plus goes grey
  // while minus and buy stay lit.
  const long long h = Held(), p = _oneNeedCount, c = _selectBuyCount, r = _limitedRemain;
  bool plus = true, minus = true, buy = true;
  if (h < p * c) {
    plus = minus = buy = false;
  } else if (r > 0 && c == 1 && r == 1) {
    plus = minus = false;
  } else if (r > 0 && c >= r) {
    plus = false;
  } else if (r == 0) {
    plus = minus = buy = false;
  } else if (h < p * (c + 1)) {
    plus = false;
    minus = c >= 2;
  }
  Gray_Light_Btn(!plus, btn_add.get());
  Gray_Light_Btn(!plus, btn_addMax.get());
  Gray_Light_Btn(!minus, btn_minus.get());
  Gray_Light_Btn(!buy, btn_buy.get());
}

void UI_PopBuy::Gray_Light_Btn(bool grey, engine::Button* button) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>(); image && UIManager::uiManager)
    UIManager::uiManager->SetImageGrayBlue(image, grey);
  button->SetInteractable(!grey);
}

void UI_PopBuy::Add() {
  const bool underLimit = _limitedRemain == -1 || _selectBuyCount < _limitedRemain;
  // Checks the price of one more unit, not of the present count.
  if (!underLimit || Held() < static_cast<long long>(_oneNeedCount) * (_selectBuyCount + 1)) return;
  ++_selectBuyCount;
  ResetCountShow();
  ResetAddMinusStausShow();
}

void UI_PopBuy::AddThen() {
  // One press adds at most ten units; Add checks the limit and the stock for each, so a refused
  // step changes nothing.
  for (int calls = 0; calls < 10;) {
    Add();
    ++calls;
    if (Held() < static_cast<long long>(_selectBuyCount) * (_oneNeedCount + 2)) break;
  }
}

void UI_PopBuy::Minus() {
  if (_selectBuyCount <= 1) return;
  --_selectBuyCount;
  ResetCountShow();
  ResetAddMinusStausShow();
}

void UI_PopBuy::CloseSet() {
  _selectBuyCount = 1;
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}
