/*
 * Fetches the player's item records when the component starts and copies their counts into the
 * save manager's held items. The answer is stored first, then handed whole to the currency bar,
 * and then walked record by record, with the bag told of each count written.
 */
#include "state/ItemManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "heroes/UI_Bag.h"
#include "platform/backend/AnswerReaders.h"
#include "backend/PlayFabManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UI_GoldExpPannel.h"

ItemManager* ItemManager::me = nullptr;

namespace {
// Clears the pointer on a process state reset, so it cannot outlast its component.
const bool kRegistered = engine::ProcessState::Register([] { ItemManager::me = nullptr; });
constexpr int kLargestItemId = 255;
}  // namespace

void ItemManager::Awake() { me = this; }

void ItemManager::Start() {
  Cloud_ResetItemsAndGoldExp();
  if (goldExpCom) goldExpCom->Show_Gold_Diamond(false);
}

void ItemManager::OnDestroy() {
  // A newer instance may already have taken over me, and that one must stay.
  if (me == this) me = nullptr;
}

void ItemManager::Cloud_ResetItemsAndGoldExp() {
  // The answer may come after this component is destroyed; the Ref then yields null and the
  // callback stops.
  engine::Ref<ItemManager> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetUserItems", {{"itemType", "all"}},
      [self](const PlayFabManager::CloudResult& result) {
        ItemManager* m = self.get();
        if (!m || platform::backend::read::IsEmpty(result)) return;
        PlayFabManager::Json answer;
        try {
          answer = platform::backend::read::Array(result);
        } catch (const platform::backend::MalformedAnswer&) {
          engine::Debug::LogError("GetUserItems: the answer is not a list");
          return;
        }
        // The records sit in a list inside the answer, as in [[{"item": 5, "count": 3}]].
        if (answer.empty() || !answer[0].is_array()) return;
        m->saveHaveItemHash = answer[0];
        if (m->goldExpCom) m->goldExpCom->ResetHasGoldExp(m->saveHaveItemHash);
        m->ResetHasItemCount();
      },
      // A failed refresh keeps the counts as they are; the next one comes
      // after the next network break.
      [](const PlayFabManager::BackendError&) {});
}

void ItemManager::ResetHasItemCount() {
  namespace read = platform::backend::read;
  for (const auto& record : saveHaveItemHash) {
    if (!record.is_object()) continue;
    const auto* item = read::Member(record, "item");
    const auto id = item ? read::Int32(*item) : std::nullopt;
    if (!id || *id < 0 || *id > kLargestItemId) continue;
    // Ids 1 and 2 do not enter the dictionary here; the currency bar gets their records with the
    // whole list.
    if (*id == 1 || *id == 2) continue;
    const auto* countValue = read::Member(record, "count");
    if (!countValue) continue;
    // A "NaN" count is skipped quietly, before the check that logs other unreadable counts.
    if (read::Text(*countValue) == std::optional<std::string>("NaN")) continue;
    const auto count = read::Int32(*countValue);
    if (!count) {
      engine::Debug::LogError("服务器中道具" + std::to_string(*id) + "的count不是整数");
      continue;
    }
    ItemCreatToDic(*id, *count);
  }
}

void ItemManager::ItemCreatToDic(int _itemID, int _newCount) {
  if (!SaveManager::me) return;
  // Replaces the count and does not add to it, so repeating a refresh does no harm; of two records
  // for one item, the later wins.
  SaveManager::me->dic_HaveItems[_itemID] = _newCount;
  if (UI_Bag::Ac_CreatOneItem) UI_Bag::Ac_CreatOneItem(_itemID);
}

void ItemManager::LocalResetGoldExpShow(int _itemLine) {
  if (goldExpCom) goldExpCom->LocalResetGoldExpShow(_itemLine);
}

void ItemManager::LocalResetItemsShow(int _getItemID, bool) {
  if (_getItemID == 1) return;
  if (UI_Bag::Ac_CreatOneItem) UI_Bag::Ac_CreatOneItem(_getItemID);
}
