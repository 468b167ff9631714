#pragma once
#include <string>

#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One item cell of the item bag; its press hides its red point.
class UI_Item : public engine::Component {
 public:
  // The cell template: quality frame and button, icon, count, title, red point.
  static constexpr const char* kCellBuilder = "heroes.item";

  ItemType itemType = ItemType::exp;
  int _itemLine = 0;
  std::string myItemID;
  engine::Ref<engine::Text> tx_count, tx_title;
  engine::Ref<engine::Image> im_icon, im_qualityBG;
  engine::Ref<engine::GameObject> redPoint;
  int shownCount = 0;

  void ShowRedPoint();
  void DownPointer();
  void SetCount(int count);

 protected:
  void Start() override;

 private:
  bool bound_ = false;
};
