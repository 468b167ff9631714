#include "ui/UI_GoldExpPannel.h"

#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace {
std::string LocalCount(int id) {
  if (!SaveManager::me) return "0";
  const int* c = SaveManager::me->dic_HaveItems.Find(id);
  return std::to_string(c ? *c : 0);
}
}  // namespace

std::string* UI_GoldExpPannel::SlotOf(int itemId) {
  switch (itemId) {
    case 1: return &tx_gold;
    case 2: return &tx_exp;
    case 3: return &tx_technology;
    case 7: return &tx_suiPian;
    case 20: return &tx_diamond;
    case 36: return &tx_talentTicket;
    case 50: return &tx_pijiu50;
    case 51: return &tx_pijiu51;
    default: return nullptr;
  }
}

void UI_GoldExpPannel::LocalResetGoldExpShow(int _showItem) {
  if (_showItem == 1) {
    tx_gold = LocalCount(1);
    return;
  }
  for (int id : {1, 20, 7, 36, 3, 2, 50, 51}) *SlotOf(id) = LocalCount(id);
  tx_pijiu50InBattle = tx_pijiu50;
}

void UI_GoldExpPannel::ResetHasGoldExp(const nlohmann::ordered_json& records) {
  namespace read = platform::backend::read;
  if (!records.is_array()) return;
  for (const auto& r : records) {
    if (!r.is_object()) continue;
    const auto* item = read::Member(r, "item");
    const auto id = item ? read::Int32(*item) : std::nullopt;
    if (!id) continue;
    const auto* count = read::Member(r, "count");
    const auto text = count ? read::Text(*count) : std::nullopt;
    long long n = 0;
    if (text && *text != "NaN") n = count ? read::Int64(*count).value_or(0) : 0;
    if (std::string* slot = SlotOf(*id)) {
      *slot = std::to_string(n);
      if (*id == 50) tx_pijiu50InBattle = *slot;
    }
  }
}

// Slot visibility belongs to the bar's widgets, which are not built yet.
void UI_GoldExpPannel::Show_Gold_Diamond(bool) {}
