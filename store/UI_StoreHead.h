#pragma once
#include <string>
#include <vector>

#include "data/RowEnums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One slot card of the shop: a priced line, a pack with its contents or a VIP card.
class UI_StoreHead : public engine::Component {
 public:
  engine::Ref<engine::Text> tx_title, tx_count, tx_needCount, tx_buy, tx_remain, tx_oldPrice, tx_perUp,
      tx_remainCardDay;
  engine::Ref<engine::GameObject> limitBox, ob_offMask, ob_doubleMark, ob_remainBox;
  engine::Ref<engine::Image> im_needIcon, im_icon, im_qualityBG, im_diamondShow;
  engine::Ref<engine::Button> btn_buy;
  std::vector<engine::Ref<engine::GameObject>> packItems;
  // A VIP card's two daily-item cells: an icon image as first child, a count label.
  engine::Ref<engine::GameObject> dayGet_item1, dayGet_item2;

  bool IAmCardHead = false;
  int _myCardLine = 0;

  std::string typeName;
  std::string type;
  GfitPackType gfitPackType = GfitPackType::no;
  int _storItLine = 0;
  int _remain = 0;
  int _itemCount = 0;
  std::string linkageType;
  int _linkageID = 0;
  std::string doubleKeyName;
  bool b_isMinutesGold = false;
  int _canGetAllGold = 0;
  bool b_iAmInGetWay = false;
  engine::Ref<UI_StoreHead> inStoreSameHead;
  bool b_setMyCardOver = false;
  bool b_cardIsActive = false;
  int _saveAddedDay = 0;

  // Shows the contents text: "a=b" entries joined by "|", one a cell; "w"
  // weapon row = quality id, "t" talent line = quality id, "g" an unfilled
  // cell, "r" hero row = quality id, else item row = count. Extra entries are
  // left out; an entry that does not read leaves its cell shown but unfilled.
  void SetPackItemShow(const std::string& contents);

  // Minutes from now to the card's end: 0 without VIP data of the card, negative once ended.
  int EndRemainMinutes() const;
  bool B_NotBuyVipCard() const;
  bool B_VipCardTimeEnd() const;
  // Days bought on this device are added on top of the end the card started with.
  void ActiveThisCard(int days);

 protected:
  // A VIP card fills itself from its row once the shop and the card rows exist.
  void Start() override;

 private:
  engine::Routine CardStartUp();
};
