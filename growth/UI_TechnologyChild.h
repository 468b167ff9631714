/*
 * Declares the state one technology node keeps between refreshes: its copied table row, its level,
 * and the price and texts derived from both, which RefreshShow has to renew whenever the level
 * changes.
 */
#pragma once
#include <string>

#include "data/TechnologyDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One technology node: its level, the cost of the next level and the level-up button.
class UI_TechnologyChild : public engine::Component {
 public:
  int _dataLine = 0;
  engine::Ref<engine::Image> im_icon, im_needType;
  engine::Ref<engine::GameObject> obj_wait;
  engine::Ref<engine::Button> btn_toLevelUp;
  engine::Ref<engine::TextBase> tx_level, tx_des, tx_title, tx_needCount;
  int _level = 0;
  TechnologyDataClass techData;
  // Read by this class but not set in it: SelectMe greys the button by it and LevelUp refuses the
  // tap.
  bool b_lock = false;
  int _needItem = 0, _needCount = 0;
  std::string st_name, st_des, st_needCount;
  engine::Sprite sp_needItem;

  void SetMe(int level);
  void RefreshShow();
  void SelectMe();
  void ShowDesAndNeedCountText();
  void RefreshNeedCountColor();
  // A stored level above the full one counts as full too.
  bool LevelIsMax() const { return _level >= techData._fullLevel; }
  static int NeedItem(const TechnologyDataClass& row) { return row._needItem; }
  int NeedCount(int _nowLevel, const TechnologyDataClass& row) const;
  void LevelUp();
  void AddToLocalDic();
  void AddToServerDic();
  void TuPoAction();
};
