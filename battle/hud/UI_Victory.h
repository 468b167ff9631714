#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The victory panel: the items the victory brought (the server's list when the
// level's result comes from the server, else the level's fixed rewards), the
// XunHuan level names, and in Challenge the rewarded video that doubles them.
class UI_Victory : public engine::Component {
 public:
  static constexpr int kSlots = 5;

  engine::Ref<engine::Transform> iconGrid;
  engine::Ref<engine::Text> tx_tip;
  engine::Ref<engine::Slider> slider_autoBattle;
  engine::Ref<engine::Button> btn_returnToHome, btn_lookAD;
  engine::Ref<engine::Text> tx_xhNowLevelName, tx_xhNextLevelName, tx_xhNextLevelNameLock;
  // Slot index to the count it shows, rebuilt at each showing.
  engine::OrderedMap<int, int> dic_saveChild_count;

  // The reveal has finished; cleared at each battle set-up.
  bool b_showOver = false;

  void CallMe();
  void BtnLookAD();
  void LockLookADBtn();
  void GoContinueAniEvent();
  // The panel's return: closes it; a battle entered from the lobby returns there through the
  // loading screen, the idle battle starts its table's first line again.
  void BtnReturn();
  // The battle being played was entered from the lobby (Normal, ChongTu, PaTa, JinJi).
  static bool B_LobbyModeBattle();

  // Item id text to summed count of an answer list, in first-seen order.
  static engine::OrderedMap<std::string, int> SumAnswerItems(const nlohmann::ordered_json& list);

 private:
  engine::Routine CallMeIE();
  engine::Routine LookADIE();
  void SetIcons(const engine::OrderedMap<std::string, int>& items);
  void SetIconSprite(int child, const std::string& key, int count);
  void ShowLookADBtn();
  void Open();
};
