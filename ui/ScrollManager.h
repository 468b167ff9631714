#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

// The list-size keeper of a scrolled grid: the grid's size follows its shown
// children and the list goes back to its start.
class ScrollManager : public engine::Component {
 public:
  // Height of one row of the grid.
  float cellHeight = 100;
  // Children shown (scale above 0) at the last recompute.
  int shownCount = 0;

  void ReSetScollSizeAndGrid() {
    if (auto* layout = gameObject()->GetComponent<engine::LayoutGroup>()) layout->Arrange();
    shownCount = 0;
    for (engine::Transform* child : transform()->children())
      if (child->gameObject()->activeSelf() && child->localScale.x > 0) ++shownCount;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
      rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, cellHeight * static_cast<float>(shownCount)));
      rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, 0));
    } else {
      transform()->localPosition = engine::Vector3::zero();
    }
  }
};
