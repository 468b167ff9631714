/*
 * Measures a list by counting its visible rows and resizes the content to fit. Unless
 * b_notStartAwake is set, Start schedules SetThisScoll after a delay; that run arranges the
 * layout, sets the height and then moves the grid back to its origin.
 */
#include "ui/ScrollManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {
engine::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }
}  // namespace

void ScrollManager::Start() {
  if (!b_notStartAwake) {
    engine::Ref<ScrollManager> self(this);
    Invoke("SetThisScoll", [self] {
      if (self) self->SetThisScoll();
    }, kStartDelay);
  }
  if (b_baseAdd)
    if (auto* rt = RectOf(transform())) sizeSaveY = rt->rect().height;
}

void ScrollManager::SetThisScoll() {
  if (b_gridPosSetOver) {
    b_gridPosSetOver = false;
    return;
  }
  ReSetScollSizeAndGrid();
}

void ScrollManager::ReSetScollSizeAndGrid() {
  // A grid's layout places its cells before the list is measured.
  if (auto* layout = gameObject()->GetComponent<engine::LayoutGroup>()) layout->Arrange();
  ReSetScollSize();
  if (UIManager::uiManager) UIManager::uiManager->RestGrid(gameObject());
  else transform()->localPosition = engine::Vector3::zero();
}

void ScrollManager::ReSetScollSize() {
  auto* rt = RectOf(transform());
  if (!rt) return;
  int count = 0;
  for (int i = _startChild; i < transform()->childCount(); ++i) {
    engine::Transform* child = transform()->GetChild(i);
    // A row scaled to 0 on x counts as hidden, like an inactive one.
    if (child->gameObject()->activeSelf() && child->localScale.x != 0) ++count;
  }
  const float height = _oneSize * static_cast<float>(count);
  const float width = rt->sizeDelta().x;
  // Five rows of 30 in a list 200 high give 150 + 200 = 350 with b_baseAdd; without it 150 is
  // below 200 and nothing changes.
  if (b_baseAdd) rt->SetSizeDelta({width, height + sizeSaveY});
  else if (height > rt->rect().height) rt->SetSizeDelta({width, height});
}
