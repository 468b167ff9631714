/*
 * Fills and opens the how-to-get pop-up for one item row, closing the tooltip behind it. CallSetMe
 * leaves exactly one outcome: the gold box, the diamond box or the tip.
 */
#include "ui/UI_GetWay.h"

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
// Hands ProcessState a reset for the static instance and the test flag, which would otherwise keep
// their values.
const bool kRegistered = engine::ProcessState::Register([] {
  UI_GetWay::me = nullptr;
  PlayFabManager::b_isInterneTest = false;
});

void Show(const engine::Ref<engine::GameObject>& go, bool v) {
  if (go) go->SetActive(v);
}
}  // namespace

void UI_GetWay::Awake() { me = this; }

void UI_GetWay::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_GetWay::CallSetMe(int _itemLine) {
  if (!SaveManager::me || !SaveManager::me->dataItemM) return;
  // A copy of the row, so the calls below cannot change what is shown.
  const ItemDataClass row = (*SaveManager::me->dataItemM)[_itemLine];
  if (UIManager* hub = UIManager::uiManager) {
    hub->SetOpenPannel_LastSibling(gameObject());
    hub->CloseDescription();
  }
  if (im_head) im_head->sprite = engine::Sprite{row.icon.name, row.icon.name, 0, 0};
  if (im_quality) im_quality->sprite = UIManager::GetQualityBg(row.quality);
  tx_des.Set(LG::St(row.name));
  // With the test flag on, even items 1 and 20 get the tip.
  if (!PlayFabManager::b_isInterneTest) {
    if (_itemLine == 1) {
      ShowGoldBox();
      HideDiamondBox();
      return;
    }
    if (_itemLine == 20) {
      ShowDiamondBox();
      HideGoldBox();
      return;
    }
  }
  HideGoldBox();
  HideDiamondBox();
  Show(tx_notHaveTip, true);
}

// Showing a box also turns the tip off; hiding one does not bring it back, so CallSetMe shows it
// itself.
void UI_GetWay::ShowGoldBox() {
  Show(goldBox, true);
  Show(tx_notHaveTip, false);
}
void UI_GetWay::HideGoldBox() { Show(goldBox, false); }
void UI_GetWay::ShowDiamondBox() {
  Show(diamondBox, true);
  Show(tx_notHaveTip, false);
}
void UI_GetWay::HideDiamondBox() { Show(diamondBox, false); }
