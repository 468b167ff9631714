/*
 * Shows one child card at a time by scaling it to 1 and the others to 0. AwakeSetShow picks the
 * page once the shop has built its cards, and the two buttons then move _selectId between 0 and
 * _maxId.
 */
#include "store/UI_ChaperPackPageSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "store/UI_Store.h"
#include "store/UI_StoreHead.h"
#include "ui/UIManager.h"

void UI_ChaperPackPageSet::ShowButtons(bool shown) {
  for (auto* b : {im_btnLeft.get(), im_btnRight.get()})
    if (b) b->gameObject()->SetActive(shown);
}

void UI_ChaperPackPageSet::AwakeSetShow() {
  _selectId = 0;
  const auto& children = transform()->children();
  if (children.empty()) {
    _maxId = -1;
    ShowButtons(false);
    return;
  }
  int open = 0;
  // Runs from last to first so that the lowest openable card without a sold-out mask wins; with
  // none left, page 0 stays.
  for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
    const auto* card = children[static_cast<std::size_t>(i)]->gameObject()->GetComponent<UI_StoreHead>();
    if (!card || !UI_Store::ChapterPackCanOpen(card->_storItLine)) continue;
    ++open;
    if (!card->ob_offMask || !card->ob_offMask->activeSelf()) _selectId = i;
  }
  // Pages are child indexes, so this count works as the upper bound when the openable cards come
  // first: three of five give pages 0 to 2.
  _maxId = open - 1;
  ShowButtons(open >= 2);
  ShowPage();
}

void UI_ChaperPackPageSet::ShowPage() {
  const auto& children = transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float s = static_cast<int>(i) == _selectId ? 1.0f : 0.0f;
    children[i]->localScale = engine::Vector3(s, s, s);
  }
  leftGrey_ = _selectId <= 0;
  rightGrey_ = _selectId > 0 && _selectId >= _maxId;
  if (UIManager::uiManager) {
    if (im_btnLeft) UIManager::uiManager->SetImageGray(im_btnLeft.get(), leftGrey_);
    if (im_btnRight) UIManager::uiManager->SetImageGray(im_btnRight.get(), rightGrey_);
  }
}

void UI_ChaperPackPageSet::BtnPageTo_Left() {
  _selectId = std::max(_selectId - 1, 0);
  ShowPage();
}

void UI_ChaperPackPageSet::BtnPageTo_Right() {
  _selectId = std::min(_selectId + 1, _maxId);
  ShowPage();
}
