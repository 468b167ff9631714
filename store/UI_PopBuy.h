#pragma once
#include "data/StoreItemDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "store/UI_StoreHead.h"

// The shop's quantity picker for a line priced in a held item: plus, maximum
// and minus keep within the line's remaining limit and what the player holds.
class UI_PopBuy : public engine::Component {
 public:
  inline static UI_PopBuy* me = nullptr;
  // The count the shop's purchase reads; 1 after every close through CloseSet.
  inline static int _selectBuyCount = 1;
  // A preset for the next opening, used and reset to 0 when the picker opens.
  inline static int SettingBuyCount = 0;

  int _needItemID = 0;
  int _oneNeedCount = 0;
  int _onceItemCount = 0;
  int _limitedRemain = -1;  // -1: unlimited

  engine::Ref<engine::Text> tx_name, tx_itemCount, tx_selectCount, tx_needCount;
  engine::Ref<engine::Image> im_quality, im_head, im_needItemHead;
  engine::Ref<engine::Button> btn_buy, btn_add, btn_addMax, btn_minus;

  void CallPopBuy(int needItem, int oneNeedCount, const StoreItemDataClass& row, const UI_StoreHead& card);
  void CloseSet();
  void Add();
  void AddThen();
  void Minus();
  void ResetCountShow();
  void ResetAddMinusStausShow();
  static void Gray_Light_Btn(bool grey, engine::Button* button);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  long long Held() const;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    _selectBuyCount = 1;
    SettingBuyCount = 0;
  });
};
