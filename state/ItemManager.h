#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_GoldExpPannel;

// Re-reads the item counts from the backend and keeps the currency bar and the
// item bag in step with the local counts. One live instance in the lobby.
class ItemManager : public engine::Component {
 public:
  static ItemManager* me;

  engine::Ref<UI_GoldExpPannel> goldExpCom;
  // The item records of the last refresh.
  nlohmann::ordered_json saveHaveItemHash = nlohmann::ordered_json::array();

  void Cloud_ResetItemsAndGoldExp();
  void ResetHasItemCount();
  void ItemCreatToDic(int _itemID, int _newCount);
  void LocalResetGoldExpShow(int _itemLine);
  void LocalResetItemsShow(int _getItemID, bool redPoint);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
