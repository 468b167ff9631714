#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/LevelStageRewardDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using MilestoneRows = std::shared_ptr<const std::vector<LevelStageRewardDataClass>>;

// One milestone row: the progress it needs, up to three rewards, a bar
// towards the next milestone and a claim button or a got mark.
class UI_ListRewardChild : public engine::Component {
 public:
  int _myDataLine = 0;
  int _nowHeap = 0;
  MilestoneRows stageData;
  const std::vector<int>* rewardList = nullptr;
  bool b_iAmLast = false;
  int _statusID = 0;  // 0 pending, 1 claimable, 2 got
  std::string item1ID, item2ID, item3ID;
  engine::Ref<engine::Text> tx_need;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Button> btn_complet;
  engine::Ref<engine::GameObject> obj_getOver;
  engine::Ref<engine::GameObject> iconGrid;
  engine::Ref<engine::Image> im_star;

  // A row with its parts, under `parent`.
  static UI_ListRewardChild* Build(engine::Transform* parent);

  void InitMe(int _dataLine, int nowHeap, MilestoneRows data, const std::vector<int>* claimed, bool last);
  void StatusCheckAndShow();
  void ShowProGressSlider();
  void SetStatusBtn();
  int _NextDataLine() const;
  void BtnComplet();
};
