/*
 * Fills the Challenge panel with the plays left for each type, a short delay after Start, and
 * takes one play off when MinusLocalCount is called. SaveManager holds the stored record,
 * type_remainCount the working copy, and the labels what the player sees. A type whose level is
 * not open gets a 0 label and no entry in the map; MinusLocalCount takes that gap as the sign to
 * seed the count from the record.
 */
#include "levels/UI_LevelMode_Challenge.h"

#include <algorithm>
#include <string>

#include "levels/LevelModeCounts.h"
#include "lobby/UI_NewGameMask.h"
#include "state/SaveManager.h"

namespace {
std::string TypeKey(int type) { return "remainCountType_" + std::to_string(type); }
}  // namespace

void UI_LevelMode_Challenge::Start() { StartCoroutine(AwakeSetLater()); }

engine::Routine UI_LevelMode_Challenge::AwakeSetLater() {
  co_await engine::WaitForSeconds(kSetUpDelay);
  AwakeSet();
}

std::array<int, 3> UI_LevelMode_Challenge::TypeBtnIds(int type) {
  // Each type owns three neighbouring buttons, so type 2 gives 6, 7 and 8.
  return {type * 3, type * 3 + 1, type * 3 + 2};
}

void UI_LevelMode_Challenge::ShowType(int type, int shown) {
  if (type >= 0 && type <= _typeMaxID && tx_remainCounts[static_cast<std::size_t>(type)])
    tx_remainCounts[static_cast<std::size_t>(type)]->SetText(std::to_string(shown));
}

void UI_LevelMode_Challenge::AwakeSet() {
  b_awakeSetOver = true;
  type_remainCount.clear();
  const SaveManager* s = SaveManager::me;
  int total = 0;
  for (int t = 0; t <= _typeMaxID; ++t) {
    if (!B_TypeLevelIsOpen(t)) {
      ShowType(t, 0);
      continue;
    }
    type_remainCount[t] = _maxCount;
    int shown = 0;
    if (const auto stored = s ? LevelModeCounts::Read(s->hasChallData, TypeKey(t)) : std::nullopt) {
      shown = *stored;
      type_remainCount[t] = *stored;
    }
    shown = std::max(shown, 0);
    ShowType(t, shown);
    total += shown;
    if (shown == 0) TypeLock(t);
  }
  if (tx_remainCount_input) tx_remainCount_input->SetText(std::to_string(total));
  // The loop passes over closed types without locking them; with nothing left at all, their
  // buttons are locked here too.
  if (total == 0)
    for (const auto& b : btns) LockBtn(b.get());
}

bool UI_LevelMode_Challenge::B_TypeLevelIsOpen(int type) const {
  if (type == 0) return true;
  const SaveManager* s = SaveManager::me;
  const auto& table = s ? s->dataLevelChallengeM : nullptr;
  if (!table || !table->Table) return false;
  for (int line = 0; line < table->Count(); ++line) {
    // A row's _ticketNeed is matched against the type here, and the row index doubles as the
    // button index.
    if ((*table)[line]._ticketNeed != type || line >= static_cast<int>(btns.size()) || !btns[line]) continue;
    const auto* mask = btns[line]->gameObject()->GetComponentInChildren<UI_NewGameMask>(true);
    if (!mask) continue;
    // The first matching row that has a mask decides for the whole type.
    return s->dic_levelOpen.contains(mask->levelID);
  }
  return false;
}

void UI_LevelMode_Challenge::TypeLock(int type) {
  ShowType(type, 0);
  for (int id : TypeBtnIds(type))
    if (id < static_cast<int>(btns.size())) LockBtn(btns[static_cast<std::size_t>(id)].get());
}

void UI_LevelMode_Challenge::LockBtn(engine::Button* button) { LevelModeCounts::LockBtn(button); }

void UI_LevelMode_Challenge::MinusLocalCount(int type) {
  SaveManager* s = SaveManager::me;
  // A type that opened after the set-up starts from its stored record, floor 0.
  if (!type_remainCount.contains(type))
    type_remainCount[type] =
        std::max(s ? LevelModeCounts::Read(s->hasChallData, TypeKey(type)).value_or(_maxCount) : _maxCount, 0);
  // A reference into the map: the working count may run below 0, while label and record stop at 0.
  int& left = type_remainCount[type];
  left -= 1;
  const int shown = std::max(left, 0);
  if (s) LevelModeCounts::Write(s->hasChallData, TypeKey(type), shown);
  ShowType(type, shown);
}
