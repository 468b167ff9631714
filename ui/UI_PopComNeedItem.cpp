/*
 * Opens the confirmation for spending items: it clears the last call's state, fills up to three
 * slots and points the currency bar at the needed items. ResetIconSprite has to come before
 * SetIconSprite, because the latter only turns slots on. Item rows and owned counts come from
 * SaveManager, and each filled slot also gets a tip.
 */
#include "ui/UI_PopComNeedItem.h"

#include "data/ItemDataClass.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "engine/core/ProcessState.h"
#include "ui/UI_Description.h"

namespace {
const bool kRegisteredMe = engine::ProcessState::Register([] { UI_PopComNeedItem::me = nullptr; });
}  // namespace

void UI_PopComNeedItem::Awake() { me = this; }

void UI_PopComNeedItem::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_PopComNeedItem::CallNeedItemCom(const std::string& item1, const std::string& item2, const std::string& item3,
                                        const std::string& des, const std::string& btnName,
                                        const std::string& title) {
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->CloseDescription();
  needItemIDs.clear();
  if (btn_close) btn_close->gameObject()->SetActive(true);
  if (iconGrid) iconGrid->SetActive(true);
  if (btn_BG) btn_BG->SetEnabled(true);
  if (hub) hub->SetOpenPannel_LastSibling(gameObject());
  ResetIconSprite();
  const std::string* items[] = {&item1, &item2, &item3};
  for (int i = 0; i < 3; ++i) {
    if (items[i]->empty()) continue;
    auto numbers = UIManager::StringToIntList(*items[i]);
    // Text that does not give at least two numbers is treated like an empty entry.
    if (!numbers || numbers->size() < 2) continue;
    // The slot follows the argument's place, while needItemIDs closes the gaps. With item1 empty
    // and item2 "5|10", slot 1 is filled, slot 0 stays hidden and needItemIDs[0] is 5.
    SetIconSprite(i, (*numbers)[0], (*numbers)[1]);
    // A count below 1 keeps its place here although its slot stays hidden.
    needItemIDs.push_back((*numbers)[0]);
  }
  // The bar shows the first two needed items and diamonds; a missing id reads 0.
  if (ItemManager::me && ItemManager::me->goldExpCom) {
    const int first = needItemIDs.size() > 0 ? needItemIDs[0] : 0;
    const int second = needItemIDs.size() > 1 ? needItemIDs[1] : 0;
    ItemManager::me->goldExpCom->Show_SetDIY(first, second, 20);
  }
  tx_title.Set(title);
  tx_des.Set(des);
  buttonOK.caption.Set(btnName);
}

void UI_PopComNeedItem::ResetIconSprite() {
  if (!iconGrid) return;
  for (engine::Transform* slot : iconGrid->transform()->children()) slot->gameObject()->SetActive(false);
}

void UI_PopComNeedItem::SetIconSprite(int _child, int _itemID, int _count) {
  // Leaving here keeps the slot hidden, as ResetIconSprite left it.
  if (_count < 1 || !iconGrid || _child < 0 || _child >= iconGrid->transform()->childCount()) return;
  if (!SaveManager::me || !SaveManager::me->dataItemM) return;
  const ItemDataClass row = (*SaveManager::me->dataItemM)[_itemID];
  engine::GameObject* slot = iconGrid->transform()->GetChild(_child)->gameObject();
  slot->SetActive(true);
  if (slot->transform()->childCount() > 0) {
    if (auto* bg = slot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      bg->sprite = UIManager::GetQualityBg(row.quality);
  }
  if (slot->transform()->childCount() > 1) {
    if (auto* icon = slot->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>())
      icon->sprite.name = row.icon.name;
  }
  if (auto* text = slot->GetComponentInChildren<engine::TextBase>(true)) {
    text->SetText(UIManager::ToThousand(_count));
    const int* have = SaveManager::me->dic_HaveItems.Find(_itemID);
    // An item the player has no entry for counts as 0. When 5 are needed, owning 4 shows red and
    // owning exactly 5 shows white.
    text->color = (have ? *have : 0) < _count ? engine::Color(UIManager::color_red) : engine::Color::white();
  }
  auto* tip = slot->GetComponent<UI_Description>();
  // The component stays on the slot between openings, so it is added once and then only rewritten.
  if (!tip) tip = slot->AddComponent<UI_Description>();
  tip->_line = _itemID;
  tip->type = "item";
  tip->des = LG::St(row.des);
}

void UI_PopComNeedItem::BtnCloseSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}
