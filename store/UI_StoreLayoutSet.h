#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The shop's tab panels laid out for one orientation: they move under that
// orientation's grid, scaled and sized for it; the grid of the other
// orientation is parked aside.
class UI_StoreLayoutSet : public engine::Component {
 public:
  static constexpr float kAside = 4000;
  static constexpr float kPortraitScale = 2.7f;
  engine::Ref<engine::Transform> pt_gird, ls_gird;
  engine::Vector2 ls_fist_sizeDelta, ls_other_sizeDelta, pt_fist_sizeDelta, pt_other_sizeDelta;
  std::vector<engine::Ref<engine::Transform>> childs;

  static constexpr float kScrollStep = 120;
  void SetMyLayoutAndScale(bool b_portrait);
  // Scrolls the grid of the current orientation, a step a frame, until the
  // first shop card of that kind comes into view.
  void FindToStoreHead(const std::string& typeName);

 private:
  engine::Routine ScrollTo(bool portrait);
  engine::Ref<engine::Transform> scrollTarget_;
};
