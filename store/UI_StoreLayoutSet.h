#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The shop's tab content laid out for one orientation: the grid of the other
// orientation is moved aside, the one of this orientation comes back to its place.
class UI_StoreLayoutSet : public engine::Component {
 public:
  static constexpr float kAside = 4000;
  engine::Ref<engine::Transform> grid_Pt, grid_Ls;

  void SetMyLayoutAndScale(bool b_portrait) {
    engine::Transform* shown = b_portrait ? grid_Pt.get() : grid_Ls.get();
    engine::Transform* aside = b_portrait ? grid_Ls.get() : grid_Pt.get();
    if (shown) shown->localPosition.x = 0;
    if (aside) aside->localPosition.x = kAside;
  }
};
