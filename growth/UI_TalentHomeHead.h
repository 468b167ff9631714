#pragma once
#include <vector>

#include "data/TalentDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// One cell of the talent list: a book's level, lock and level-up marks.
class UI_TalentHomeHead : public engine::Component {
 public:
  static constexpr const char* kCellBuilder = "growth.talenthead";
  UI_TalentHomeHead() { receivesFrameCallbacks_ = false; }
  int _talentLine = -1;
  int _quality = 0;
  int _nowLevel = 1;
  bool b_canUp = false;
  engine::Ref<engine::TextBase> tx_level, tx_levelName;
  engine::Ref<engine::GameObject> im_lock, im_levelUpMark, lightPoint;
  engine::Ref<engine::Image> im_icon, im_qualityBigBG, im_qualitySmallMark, im_quality;
  std::vector<engine::Ref<engine::Image>> im_star;
  engine::Ref<engine::Slider> slider_star;

  // Icon, quality frames and the name label's colour of the book's row.
  void ShowLook(const TalentDataClass& row);
  // Level shown and whether the held gold and talent EXP pay the next level;
  // a book not owned is never offered.
  void ResetExpShow();
  void CanLevelUpCheck(bool canUp);
  void CheckLockAndShow();
  void ResetStarAndSliderShow();
  // Selects the book unless it is locked.
  void DownPointer();
  // The list's selection frame moves onto this cell.
  void SetSelectLight();
};
