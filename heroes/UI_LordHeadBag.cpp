/*
 * Makes the avatar cells at the first opening and afterwards just hides and shows them. SetUseHead
 * writes the chosen id to PlayFabManager and SaveManager first, because GetUseHead and the cells'
 * ReCheckStatus both read it back from SaveManager.
 */
#include "heroes/UI_LordHeadBag.h"

#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/Transform.h"
#include "heroes/UI_LordHead.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

// Children without a UI_LordHead are passed over. shownOnly tests the cell's own active flag, so
// cells still count when the bag around them has been closed.
template <class Fn>
void UI_LordHeadBag::EachCell(Fn fn, bool shownOnly) {
  if (!grid) return;
  engine::Transform* t = grid->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* go = t->GetChild(i)->gameObject();
    if (shownOnly && !go->activeSelf()) continue;
    if (auto* cell = go->GetComponent<UI_LordHead>()) fn(*cell);
  }
}

void UI_LordHeadBag::BtnCallMe() {
  if (!b_creatOver) {
    // Ids run from 0 to 4, and each is also the cell's place in the grid when the grid starts
    // empty.
    for (int id = 0; id < kLordHeads && grid; ++id) {
      engine::GameObject* go = engine::Templates::Instantiate(headCach, grid->transform());
      if (auto* cell = go ? go->GetComponent<UI_LordHead>() : nullptr) cell->ResetMe(id);
    }
    b_creatOver = true;
  } else {
    EachCell([](UI_LordHead& cell) { cell.gameObject()->SetActive(true); }, false);
  }
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}

void UI_LordHeadBag::BtnCloseMe() {
  EachCell([](UI_LordHead& cell) { cell.gameObject()->SetActive(false); }, false);
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

void UI_LordHeadBag::SetUseHead(int id) {
  if (PlayFabManager::me) PlayFabManager::me->lordHeadID = std::to_string(id);
  if (SaveManager::me) SaveManager::me->_lordHeadID = id;
  GetUseHead();
  EachCell([](UI_LordHead& cell) { cell.ReCheckStatus(); }, true);
}

void UI_LordHeadBag::GetUseHead() {
  // Without a player state the picture of avatar 0 is used.
  const int id = SaveManager::me ? SaveManager::me->_lordHeadID : 0;
  const engine::Sprite sprite = UIManager::GetLordHeadSprite(id);
  if (im_useHead) im_useHead->sprite = sprite;
  if (im_useHeadOut) im_useHeadOut->sprite = sprite;
}
