#pragma once
#include <string>

#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One item cell of the item bag.
class UI_Item : public engine::Component {
 public:
  ItemType itemType = ItemType::exp;
  int _itemLine = 0;
  std::string myItemID;
  engine::Ref<engine::Text> tx_count;
  engine::Ref<engine::GameObject> redPoint;
  int shownCount = 0;

  void ShowRedPoint();
  void DownPointer();
  void SetCount(int count);
};
