#include "store/UI_StoreLayoutSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void UI_StoreLayoutSet::SetMyLayoutAndScale(bool b_portrait) {
  engine::Transform* grid = b_portrait ? pt_gird.get() : ls_gird.get();
  int active = 0;
  for (std::size_t i = 0; i < childs.size(); ++i) {
    engine::Transform* panel = childs[i].get();
    if (!panel) continue;
    if (grid && panel->parent() != grid) panel->SetParent(grid, false);
    const float scale = b_portrait ? kPortraitScale : 1.0f;
    panel->localScale = engine::Vector3(scale, scale, scale);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(panel))
      rect->SetSizeDelta(i == 0 ? (b_portrait ? pt_fist_sizeDelta : ls_fist_sizeDelta)
                                : (b_portrait ? pt_other_sizeDelta : ls_other_sizeDelta));
    if (panel->gameObject()->activeSelf()) ++active;
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(grid)) {
    if (b_portrait) {
      const float wide = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height())) - 0.46f;
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({0, (active * 400.0f - 360.0f) * 2.5f + std::max(0.0f, wide) * 8000.0f});
    } else {
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({active * 360.0f, 10});
    }
    rect->SetAnchoredPosition({0, 0});
  }
  if (pt_gird && pt_gird->parent()) pt_gird->parent()->localPosition.x = b_portrait ? 0 : kAside;
  if (ls_gird && ls_gird->parent()) ls_gird->parent()->localPosition.x = b_portrait ? kAside : 0;
}
