#pragma once
#include "engine/core/Component.h"

// Sizes a list's content to its visible rows: `_oneSize` per active row from
// `_startChild` on. Without `b_baseAdd` the content only grows; with it the height is
// the rows plus the height it had when it started.
class ScrollManager : public engine::Component {
 public:
  static constexpr float kStartDelay = 4.2f;

  int _startChild = 0;
  float _oneSize = 30;
  bool b_baseAdd = false;
  bool b_notStartAwake = false;
  // Set by a screen that placed the grid itself: the next run is skipped.
  bool b_gridPosSetOver = false;

  void SetThisScoll();
  void ReSetScollSizeAndGrid();
  void ReSetScollSize();

 protected:
  void Start() override;

 private:
  float sizeSaveY = 0;
};
