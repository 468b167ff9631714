/*
 * Fills a shop card's cells from compact texts and looks after the VIP cards. Pack cells are
 * filled on request, each entry's leading letter choosing the data table that gives its picture
 * and what a press or its description shows. A VIP card fills itself in a routine that waits for
 * the shop and the card rows, then joins the shop's card list and shows its remaining days. Those
 * days come from the end date in the player state plus the days added to this card since.
 */
#include "store/UI_StoreHead.h"

#include <charconv>

#include "data/StoreRules.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "growth/UI_TalentHome.h"
#include "heroes/UI_WeaponEdit.h"
#include "store/UI_Store.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopRoleDes.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// The text must be a number to its last character: "12" gives 12, while "", "12a" and a value too
// large for int give nothing. "-3" is accepted, so callers check for negative rows themselves.
std::optional<int> Whole(std::string_view t) {
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// Empty pieces are kept: "a||b" gives three and an empty text gives one empty piece, so the result
// is never empty.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

engine::Image* ChildImage(engine::GameObject* cell, int index) {
  if (!cell || index >= cell->transform()->childCount()) return nullptr;
  return cell->transform()->GetChild(index)->gameObject()->GetComponent<engine::Image>();
}

void Label(engine::GameObject* cell, const std::string& text) {
  if (auto* t = cell->GetComponentInChildren<engine::Text>(true)) t->SetText(text);
}

}  // namespace

void UI_StoreHead::SetPackItemShow(const std::string& contents) {
  // Every cell is hidden first, so a shorter text leaves none showing from a longer one before it.
  for (auto& cell : packItems)
    if (cell) cell->SetActive(false);
  if (contents.empty()) return;
  SaveManager* s = SaveManager::me;
  const std::vector<std::string> entries = Split(contents, '|');
  // With "w3=2|5=10" the first cell shows weapon row 3 in the frame of quality 2, and the second
  // shows item row 5 with the label 10.
  for (std::size_t i = 0; i < entries.size() && i < packItems.size(); ++i) {
    engine::GameObject* cell = packItems[i].get();
    if (!cell) continue;
    cell->SetActive(true);
    const auto parts = Split(entries[i], '=');
    if (parts.size() != 2 || parts[0].empty()) continue;
    // The letter is looked for anywhere in the left part, but the row number is read from the
    // second character on. An entry such as "3w" therefore counts as a weapon and then fails to
    // read, leaving its cell unfilled.
    const char kind = parts[0].find('w') != std::string::npos   ? 'w'
                      : parts[0].find('t') != std::string::npos ? 't'
                      : parts[0].find('g') != std::string::npos ? 'g'
                      : parts[0].find('r') != std::string::npos ? 'r'
                                                                : 'i';
    if (kind == 'g') continue;
    const auto row = Whole(kind == 'i' ? std::string_view(parts[0]) : std::string_view(parts[0]).substr(1));
    const auto value = Whole(parts[1]);
    // Only negative rows are stopped here; the upper bound differs by table, so each branch checks
    // its own before indexing.
    if (!row || !value || *row < 0 || !s) continue;
    engine::Image* frame = ChildImage(cell, 0);
    engine::Image* icon = ChildImage(cell, 1);
    auto* button = cell->GetComponent<engine::Button>();
    auto* des = cell->GetComponent<UI_Description>();
    // A cell is reused by later calls, and without this a press would also run the listeners of
    // its earlier contents.
    if (button) button->onClick.RemoveAllListeners();
    const int id = *row, second = *value;
    if (kind == 'w') {
      if (!s->dataWeaponM || id >= s->dataWeaponM->Count()) continue;
      if (frame) frame->sprite = UIManager::GetQualityBgFrID(second);
      if (icon) icon->sprite = UIManager::GetWeaponSprite((*s->dataWeaponM)[id].headCath);
      Label(cell, "");
      if (button)
        button->onClick.AddListener([id, second] {
          if (UI_WeaponEdit::me) UI_WeaponEdit::me->CallAndResetWeaponEdit_NotDataNotKey(id, second);
        });
      if (des) des->SetEnabled(false);
    } else if (kind == 'r') {
      if (!s->dataTankM || id >= s->dataTankM->Count()) continue;
      if (frame) frame->sprite = UIManager::GetQualityBgFrID(second);
      if (icon) icon->sprite = UIManager::GetRoleSmallSprite((*s->dataTankM)[id].headCath);
      Label(cell, "");
      if (button)
        button->onClick.AddListener([id] {
          if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(id);
        });
      if (des) des->SetEnabled(false);
    } else if (kind == 't') {
      if (!s->dataTalent || id >= s->dataTalent->Count()) continue;
      if (frame) frame->sprite = UIManager::GetQualityBgFrID(second);
      const auto talent = (*s->dataTalent)[id];
      if (icon) icon->sprite.name = talent.icon.name;
      Label(cell, std::to_string(_itemCount));
      if (des) des->SetEnabled(true);
      if (des && UI_TalentHome::me) {
        // A talent line with no saved level is described at level 1.
        const int* level = s->dic_TalentLine_Level.Find(id);
        des->des = UI_TalentHome::me->GetTalentDes(talent, id, level ? *level : 1, s->_TalentStar(id));
      }
    } else {
      if (!s->dataItemM || id >= s->dataItemM->Count()) continue;
      _itemCount = second;
      const auto item = (*s->dataItemM)[id];
      if (frame) frame->sprite = UIManager::GetQualityBg(item.quality);
      if (icon) icon->sprite.name = item.icon.name;
      Label(cell, std::to_string(second));
      if (des) {
        des->SetEnabled(true);
        des->des = LG::St(item.des);
      }
    }
  }
}

void UI_StoreHead::Start() {
  if (IAmCardHead) StartCoroutine(CardStartUp());
}

engine::Routine UI_StoreHead::CardStartUp() {
  // The shop and the card rows may appear after this card starts, so nothing is read from them
  // until all are there.
  co_await engine::WaitUntil([] {
    return UI_Store::me && SaveManager::me && SaveManager::me->ArrDataStoreVIPCard.is_array();
  });
  const auto& rows = SaveManager::me->ArrDataStoreVIPCard;
  // A line outside the rows ends the routine early, with no buy listener added and b_setMyCardOver
  // still false.
  if (_myCardLine < 0 || _myCardLine >= static_cast<int>(rows.size()) || !rows[_myCardLine].is_object()) co_return;
  const auto row = *UI_Store::me->GetStoreData("vipCard", _myCardLine);
  _storItLine = _myCardLine;
  typeName = "vipCard";
  if (tx_count) tx_count->SetText(std::to_string(row._count));
  gfitPackType = row.giftPackType;
  _remain = row._buyLimit;
  SaveManager* s = SaveManager::me;
  if (im_icon && s->dataItemM && row._line >= 0 && row._line < s->dataItemM->Count())
    im_icon->sprite.name = (*s->dataItemM)[row._line].icon.name;
  if (dayGet_item2) dayGet_item2->SetActive(false);
  // Here "=" parts the entries and "|" parts item from count, the reverse of the pack contents
  // text. "2|50=5|10" puts item 2 with the label 50 in the first cell and item 5 with the label 10
  // in the second. A row with one entry leaves the second cell hidden.
  const auto entries = Split(row.linkageID, '=');
  engine::GameObject* cells[] = {dayGet_item1.get(), dayGet_item2.get()};
  for (std::size_t i = 0; i < 2 && i < entries.size(); ++i) {
    const auto pair = Split(entries[i], '|');
    const auto item = pair.size() == 2 ? Whole(pair[0]) : std::nullopt;
    if (!cells[i] || !item) continue;
    cells[i]->SetActive(true);
    if (auto* icon = ChildImage(cells[i], 0); icon && s->dataItemM && *item >= 0 && *item < s->dataItemM->Count())
      icon->sprite.name = (*s->dataItemM)[*item].icon.name;
    Label(cells[i], pair[1]);
  }
  if (tx_buy) tx_buy->gameObject()->SetActive(true);
  if (tx_needCount) tx_needCount->gameObject()->SetActive(false);
  if (im_needIcon) im_needIcon->gameObject()->SetActive(false);
  // UI_StoreLayoutSet::FindToStoreHead searches this list by typeName, which is why the name is
  // set before the card joins it.
  UI_Store::me->oterHeadList.emplace_back(this);
  const int days = store_rules::VipCardDays(_myCardLine);
  if (tx_remain)
    tx_remain->SetText(days > 0 ? UIManager::ReplaceF1(LG::St("L_chixuf1tian"), std::to_string(days))
                                : LG::St("L_chixuyongjiu"));
  // A card not bought or already ended shows no remaining time; for a running one, adding 0 days
  // only refreshes the display.
  if (B_NotBuyVipCard() || B_VipCardTimeEnd()) {
    if (ob_remainBox) ob_remainBox->SetActive(false);
  } else {
    ActiveThisCard(0);
  }
  if (btn_buy) {
    engine::Ref<UI_StoreHead> self(this);
    btn_buy->onClick.AddListener([self] {
      if (self && UI_Store::me) UI_Store::me->CallWashPop(*self, self->typeName);
    });
  }
  // Set last, so it is true only once the card is filled and its button works.
  b_setMyCardOver = true;
}

int UI_StoreHead::EndRemainMinutes() const {
  SaveManager* s = SaveManager::me;
  const std::string key = std::to_string(_myCardLine);
  if (!s || !s->has_vipCardData.is_object() || !s->has_vipCardData.contains(key)) return 0;
  const auto& card = s->has_vipCardData[key];
  // An unreadable end date gives 0 like missing data. As 0 is not negative, B_VipCardTimeEnd does
  // not take such a card for ended.
  if (!card.is_object() || !card.contains("endDate") || !card["endDate"].is_string()) return 0;
  return s->TwoDifferTimeMinutes(SaveManager::JSTimeFixToDashTime(s->serverNowTime),
                                 SaveManager::JSTimeFixToDashTime(card["endDate"].get<std::string>()));
}

bool UI_StoreHead::B_NotBuyVipCard() const {
  SaveManager* s = SaveManager::me;
  return !s || !s->has_vipCardData.is_object() || !s->has_vipCardData.contains(std::to_string(_myCardLine));
}

// A card whose day count is 0 or less has no end, whatever its data holds. One that was not bought
// isn't ended either, so callers test B_NotBuyVipCard as well.
bool UI_StoreHead::B_VipCardTimeEnd() const {
  return store_rules::VipCardDays(_myCardLine) > 0 && !B_NotBuyVipCard() && EndRemainMinutes() < 0;
}

void UI_StoreHead::ActiveThisCard(int days) {
  // Added days pile up: two calls with 30 count as 60 on top of the stored end.
  _saveAddedDay += days;
  // With 2000 minutes left and 30 days added this is (2000 + 43200) / 1440 = 31. The division
  // drops the rest, so a card with less than a day left shows 0.
  const int remaining = (EndRemainMinutes() + _saveAddedDay * 1440) / 1440;
  if (tx_remainCardDay)
    tx_remainCardDay->SetText(store_rules::VipCardDays(_myCardLine) > 0
                                  ? UIManager::ReplaceF1(LG::St("L_shengyuf1tian"), std::to_string(remaining))
                                  : LG::St("L_chixuyongjiu"));
  if (ob_remainBox) ob_remainBox->SetActive(true);
  b_cardIsActive = true;
  UI_Store::b_vipCard1Active = true;
}
