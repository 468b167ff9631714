/*
 * Turns granted rewards into player state and keeps a cell in the item grid for owned items. A
 * reward answer goes through CreatLocalAndShowMoreTypeItems, which stores items in SaveManager,
 * passes talents, weapons and the hero to their own classes, and collects short text entries for
 * the pop-up. Item counts live in SaveManager's dic_HaveItems; CreatOneItem reads them there and
 * makes, updates or removes the cell, so a count must be stored before it is called. Closing the
 * screen returns the page cells first and then uploads what PlayFabManager has flagged as changed.
 */
#include "heroes/UI_Bag.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "data/TalentDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Talent.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_Item.h"
#include "heroes/UI_WeaponBag.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopShowItem.h"

namespace reader = platform::backend::read;

namespace {

// "id|count" with at least two whole numbers, neither negative; nullopt (logged) otherwise.
std::optional<std::pair<int, int>> ItemEntry(const UI_Bag::Json& entry) {
  const auto text = reader::Text(entry);
  std::optional<std::vector<int>> numbers;
  if (text && !text->empty()) {
    std::vector<int> parsed;
    bool ok = true;
    // For "7|3" the pieces are "7" (bar at 1) and "3" (no bar left, so the text's end, 3, is
    // used); the position then becomes 4, past the size, and the loop ends.
    for (std::size_t at = 0; at <= text->size();) {
      const std::size_t bar = std::min(text->find('|', at), text->size());
      const std::string piece = text->substr(at, bar - at);
      // The position moves on before the empty-piece test, because that test continues the loop
      // and would otherwise read the same piece forever. Empty pieces are dropped, so "7||3" reads
      // like "7|3".
      at = bar + 1;
      if (piece.empty()) continue;
      const auto n = reader::Int32(UI_Bag::Json(piece));
      if (!n) {
        // One unreadable piece rejects the whole entry, even when two good numbers came before it.
        ok = false;
        break;
      }
      parsed.push_back(*n);
    }
    if (ok) numbers = std::move(parsed);
  }
  if (!numbers || numbers->size() < 2 || (*numbers)[0] < 0 || (*numbers)[1] < 0) {
    engine::Debug::LogError("奖励物品条目无法读取，已跳过：" + entry.dump());
    return std::nullopt;
  }
  return std::make_pair((*numbers)[0], (*numbers)[1]);
}

const UI_Bag::Json* Member(const UI_Bag::Json& obj, const char* name) {
  return obj.is_object() ? reader::Member(obj, name) : nullptr;
}

}  // namespace

void UI_Bag::Awake() {
  // The actions are static and can outlive this bag, so they hold a Ref and test it; a call after
  // the bag is gone does nothing.
  engine::Ref<UI_Bag> self(this);
  Ac_CreatOneItem = [self](int id) {
    if (self) self->CreatOneItem(id);
  };
  Ac_AddItem = [self](int id, int count) {
    if (self) self->AddItem(id, count);
  };
  Ac_CreatLocalAndShowMoreTypeItems = [self](const Json& obj) {
    if (self) self->CreatLocalAndShowMoreTypeItems(obj);
  };
}

std::vector<std::string> UI_Bag::MergeSameItemKey(const Json& arr) {
  // Totals are wider than the int counts, so adding up many large entries does not overflow.
  // "5|2", "7|1", "5|3" give "5|5", "7|1".
  engine::OrderedMap<int, long long> totals;
  if (arr.is_array())
    for (const Json& e : arr)
      if (const auto item = ItemEntry(e)) totals[item->first] += item->second;
  std::vector<std::string> out;
  for (const auto& [id, total] : totals) out.push_back(std::to_string(id) + "|" + std::to_string(total));
  return out;
}

// Each section is read on its own, so a missing or malformed one does not stop those after it. The
// display list takes plain entries for items, "t" entries for talents and "w" entries for weapons;
// the hero is not listed, since the hero bag shows it separately.
void UI_Bag::CreatLocalAndShowMoreTypeItems(const Json& obj) {
  if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  SaveManager* s = SaveManager::me;
  if (!obj.is_object()) engine::Debug::LogError("奖励数据不是对象：" + obj.dump());
  std::vector<std::string> shown;
  if (const Json* items = Member(obj, "item"); items && items->is_array()) {
    // Items are stored entry by entry, while the list for the pop-up is merged per id.
    for (const Json& e : *items)
      if (const auto item = ItemEntry(e); item && s) s->SetItemToLocalNoTip(item->first, item->second, true, false);
    shown = MergeSameItemKey(*items);
  } else {
    engine::Debug::LogError("奖励数据缺少 item 列表");
  }
  if (const Json* talents = Member(obj, "talent"); talents && talents->is_array()) {
    for (const Json& e : *talents) {
      const auto line = reader::Int32(e);
      const bool known = line && *line >= 0 && s && s->dataTalent && s->dataTalent->Table &&
                         *line < s->dataTalent->Count();
      if (!known) {
        engine::Debug::LogError("奖励天赋条目无法读取，已跳过：" + e.dump());
        continue;
      }
      UI_Talent::AddTalentBook(*line);
      shown.push_back("t" + std::to_string(*line) + "|" +
                      std::to_string(static_cast<int>((*s->dataTalent)[*line].quality)));
    }
  }
  if (const Json* weapons = Member(obj, "weapon"); weapons && weapons->is_array()) {
    for (const Json& e : *weapons) {
      const Json* key = Member(e, "weaKey");
      const Json* data = Member(e, "weaData");
      // The key must be a string holding at least two numbers; those two become the display entry,
      // so a key starting with 12 and 3 is listed as "w12|3". The weapon itself is created with
      // the full key text.
      const auto numbers = key && key->is_string() ? UIManager::StringToIntList(key->get<std::string>()) : std::nullopt;
      if (!data || !numbers || numbers->size() < 2) {
        engine::Debug::LogError("奖励武器条目无法读取，已跳过：" + e.dump());
        continue;
      }
      UI_WeaponBag::CreatLocalWeapon(*data, key->get<std::string>());
      shown.push_back("w" + std::to_string((*numbers)[0]) + "|" + std::to_string((*numbers)[1]));
    }
  }
  // One entry is enough; the first names the hero.
  if (const Json* role = Member(obj, "role"); role && role->is_array() && !role->empty()) {
    const auto line = reader::Int16(role->front());
    if (!line || *line < 0)
      engine::Debug::LogError("奖励角色条目无法读取：" + role->front().dump());
    else if (UI_ChBag::Action_CreatRoleAndShow)
      UI_ChBag::Action_CreatRoleAndShow(*line);
    else
      engine::Debug::LogError("no hero bag to apply the granted hero " + std::to_string(*line));
  }
  // Kept even when there is no pop-up to show it.
  lastShown = shown;
  if (UI_PopShowItem::me)
    UI_PopShowItem::me->CallItemShowCom(shown, std::string(), LG::St("L_queding"), LG::St("L_gongxihuode"));
}

void UI_Bag::AddItem(int itemLine, int count) {
  if (SaveManager::me) SaveManager::me->SetItemToLocal(itemLine, count, true, false);
}

void UI_Bag::CreatOneItem(int itemLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataItemM || !s->dataItemM->Table || itemLine < 0 || itemLine >= s->dataItemM->Count()) return;
  // An id without an entry counts as 0 and so takes the removal path below.
  const int* owned = s->dic_HaveItems.Find(itemLine);
  const int count = owned ? *owned : 0;
  engine::Ref<UI_Item>* existing = itemCells.Find(itemLine);
  // The map can still hold a Ref whose cell has been destroyed. Such an entry is dropped and
  // treated as absent, so that a new cell is made instead of a dead one being updated.
  if (existing && !*existing) {
    itemCells.erase(itemLine);
    existing = nullptr;
  }
  if (count <= 0) {
    if (existing) {
      // The cell is destroyed before its map entry is erased, because existing points into that
      // entry.
      engine::Object::Destroy((*existing)->gameObject());
      itemCells.erase(itemLine);
    }
    return;
  }
  if (existing) {
    (*existing)->SetCount(count);
    return;
  }
  UI_Item* cell = CreatItem(itemLine, count, gridGemChild.get());
  if (!cell) return;
  itemCells[itemLine] = cell;
  // The scroll area is refreshed only when a cell was added; a changed count leaves the layout as
  // it was.
  if (auto* scroll = gridGemChild ? gridGemChild->gameObject()->GetComponent<ScrollManager>() : nullptr) scroll->SetThisScoll();
}

// Builds and fills a cell but does not enter it in itemCells. CreatOneItem does that for the bag's
// own grid, so a caller that passes another parent keeps track of the cell itself.
UI_Item* UI_Bag::CreatItem(int itemLine, int count, engine::Transform* parent) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataItemM || !s->dataItemM->Table || itemLine < 0 || itemLine >= s->dataItemM->Count()) return nullptr;
  if (!itemCach) itemCach = engine::Templates::Make("itemCach", UI_Item::kCellBuilder);
  engine::GameObject* go = engine::Templates::Instantiate(itemCach, parent);
  auto* cell = go ? go->GetComponent<UI_Item>() : nullptr;
  if (!cell) return nullptr;
  go->SetName("item_" + std::to_string(itemLine));
  const ItemDataClass row = (*s->dataItemM)[itemLine];
  cell->_itemLine = itemLine;
  cell->itemType = row.type;
  cell->myItemID = row.id;
  if (cell->im_qualityBG) cell->im_qualityBG->sprite = UIManager::GetQualityBg(row.quality);
  if (cell->im_icon) cell->im_icon->sprite = engine::Sprite{row.icon.name, row.icon.name, 0, 0};
  cell->SetCount(count);
  if (cell->tx_title) {
    cell->tx_title->SetText(LG::St(row.name));
    if (UIManager::uiManager) cell->tx_title->color = UIManager::uiManager->QualityColor(static_cast<int>(row.quality));
  }
  // Both box types carry the red point, and CheckBoxRedPoint later looks for the same two types
  // through itemType.
  const bool box = row.type == ItemType::randomBox || row.type == ItemType::moreBox;
  if (cell->redPoint) cell->redPoint->SetActive(box);
  SetDescription(go->transform(), itemLine, row);
  return cell;
}

void UI_Bag::SetDescription(engine::Transform* item, int itemLine, const ItemDataClass& itemData) {
  if (!item) return;
  auto* tip = item->gameObject()->GetComponent<UI_Description>();
  // An existing tooltip source is reused, so calling this again for a cell refreshes it without
  // adding a second component.
  if (!tip) tip = item->gameObject()->AddComponent<UI_Description>();
  tip->_line = itemLine;
  tip->type = itemData.type == ItemType::randomBox || itemData.type == ItemType::moreBox ? "box" : "item";
  tip->des = LG::St(itemData.des);
}

bool UI_Bag::ChcekWeaponIsFull() {
  return SaveManager::me && SaveManager::me->list_BagHaveWeapons.size() > kMostWeapons;
}

void UI_Bag::AwakeCreatItems() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataItemM || !s->dataItemM->Table) return;
  // The ids are copied out first, so the walk over the owned items is finished before any cell is
  // built.
  std::vector<int> ids;
  for (const auto& [id, count] : s->dic_HaveItems) ids.push_back(id);
  for (int id : ids) {
    // An id past the table is skipped, not the end of the fill.
    if (id < 0 || id >= s->dataItemM->Count()) continue;
    // Gold is left out at this point; CreatOneItem has no such test of its own.
    if ((*s->dataItemM)[id].type == ItemType::gold) continue;
    CreatOneItem(id);
  }
  CheckBoxRedPoint();
}

// Judges by the cells present in itemCells, not by stored counts, so it has to run after the cells
// are up to date. Destroyed cells are passed over.
void UI_Bag::CheckBoxRedPoint() {
  bool box = false;
  for (const auto& [id, cell] : itemCells)
    box = box || (cell && (cell->itemType == ItemType::randomBox || cell->itemType == ItemType::moreBox));
  if (redPointIn) redPointIn->SetActive(box);
}

void UI_Bag::BtnSetInMy() {
  // Invoking the tab's own click runs the same listeners as a tap, so the screen opens on its
  // first page.
  if (btn_pageFirst) btn_pageFirst->onClick.Invoke();
  iAmOpen = true;
  for (engine::GameObject* grid : {choiceGrid_InMy.get(), gridDevice ? gridDevice->gameObject() : nullptr})
    if (auto* scroll = grid ? grid->GetComponent<ScrollManager>() : nullptr) scroll->SetThisScoll();
}

void UI_Bag::BtnSetColse() {
  iAmOpen = false;
  // The pages' cells go back to their bags.
  if (gridWeapon && gridWeapon->childCount() > 0) OutWeaponGrid();
  OutDevice();
  PlayFabManager* pf = PlayFabManager::me;
  // The pages are emptied above this point, so cells go back even when there is no backend manager
  // to upload to.
  if (!pf) return;
  // Each upload depends on its own flag, so closing an unchanged bag sends nothing.
  if (pf->weapon_LvLocationIsChge) pf->SaveToServer_WeaponLvAndLocation(false);
  if (pf->device_LvLocationIsChge) pf->SaveToServer_DeviceLvAndLocation();
  if (pf->b_lockChge) pf->SaveToServer_LockStatus();
}
