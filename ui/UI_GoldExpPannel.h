#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

// The currency bar of the lobby screens. The slot texts are kept as plain
// texts until the bar's widgets are built.
class UI_GoldExpPannel : public engine::Component {
 public:
  std::string tx_gold, tx_diamond, tx_exp, tx_technology, tx_suiPian, tx_talentTicket, tx_pijiu50,
      tx_pijiu50InBattle, tx_pijiu51;

  // Texts from the local item counts: item 1 refreshes gold only, any other
  // value every fixed slot.
  void LocalResetGoldExpShow(int _showItem);
  // Texts from the server's item records ({"item", "count"}).
  void ResetHasGoldExp(const nlohmann::ordered_json& saveHaveItemHash);
  void Show_Gold_Diamond(bool b_silbTop);

 private:
  std::string* SlotOf(int itemId);
};
