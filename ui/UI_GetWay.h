#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "ui/PopWidgets.h"

// The how-to-get pop-up: the item, and for gold and diamonds a box of ways to get them;
// any other item shows the tip that it has no source.
class UI_GetWay : public engine::Component {
 public:
  inline static UI_GetWay* me = nullptr;

  engine::Ref<engine::Image> im_head, im_quality;
  PopText tx_des;
  engine::Ref<engine::GameObject> tx_notHaveTip;
  engine::Ref<engine::GameObject> goldBox, diamondBox;

  void CallSetMe(int _itemLine);
  void ShowGoldBox();
  void HideGoldBox();
  void ShowDiamondBox();
  void HideDiamondBox();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
