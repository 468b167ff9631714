#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "ui/PopWidgets.h"

// The needed-items confirmation: up to three item slots with the counts required,
// red where the player owns too few, and two confirm buttons (items or diamonds) that
// the caller wires, as it also writes the diamond price.
class UI_PopComNeedItem : public engine::Component {
 public:
  inline static UI_PopComNeedItem* me = nullptr;

  PopButton buttonOK, buttonDiamondOK;
  engine::Ref<engine::Button> btn_close, btn_BG;
  PopText tx_des, tx_title, tx_diamondNeed;
  // Each child is a slot: image child 0 the quality background, image child 1 the icon, and a text.
  engine::Ref<engine::GameObject> iconGrid;
  std::vector<int> needItemIDs;

  // Each entry is an item id and a count joined by "|"; an empty entry is skipped.
  void CallNeedItemCom(const std::string& item1, const std::string& item2, const std::string& item3,
                       const std::string& des, const std::string& btnName, const std::string& title);
  void ResetIconSprite();
  void SetIconSprite(int _child, int _itemID, int _count);
  void BtnCloseSet();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
