#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One cell of the talent list: a book's level, lock and level-up marks.
class UI_TalentHomeHead : public engine::Component {
 public:
  static constexpr const char* kCellBuilder = "growth.talenthead";
  UI_TalentHomeHead() { receivesFrameCallbacks_ = false; }
  int _talentLine = -1;
  int _quality = 0;
  int _nowLevel = 1;
  bool b_canUp = false;
  engine::Ref<engine::TextBase> tx_level;
  engine::Ref<engine::GameObject> im_lock, im_levelUpMark;

  // Level shown and whether the held gold and talent EXP pay the next level;
  // a book not owned is never offered.
  void ResetExpShow();
  void CanLevelUpCheck(bool canUp);
  void CheckLockAndShow();
  // Selects the book unless it is locked.
  void DownPointer();
};
