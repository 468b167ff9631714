/*
 * Moves one set of shop panels between a portrait and a landscape grid and scrolls the grid in use
 * to a wanted card. The layout sets the grid's length from the number of active panels, and the
 * scroll uses that length as its limit, so the layout has to be done before a search.
 */
#include "store/UI_StoreLayoutSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "store/UI_Store.h"
#include "ui/UIManager.h"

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
    // Inactive panels are moved and sized too, but add nothing to the grid's length.
    if (panel->gameObject()->activeSelf()) ++active;
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(grid)) {
    if (b_portrait) {
      // Screens wider than 0.46 of their height get a longer grid. At 1080 by 2160 with five
      // active panels, the height is (2000 - 360) * 2.5 + 0.04 * 8000 = 4420.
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

void UI_StoreLayoutSet::FindToStoreHead(const std::string& typeName) {
  // An earlier search may still be scrolling, and two routines would both move the grid.
  StopAllCoroutines();
  // The scroll runs in one direction only, so both grids go back to their start first; they stay
  // there when no card matches.
  if (ls_gird) ls_gird->localPosition.x = 0;
  if (pt_gird) pt_gird->localPosition.y = 0;
  UI_StoreHead* head = nullptr;
  if (UI_Store::me)
    for (auto& card : UI_Store::me->oterHeadList)
      if (card && card->typeName == typeName) {
        head = card.get();
        break;
      }
  if (!head) {
    engine::Debug::Log("找不到该类型store Head");
    return;
  }
  scrollTarget_ = engine::Ref<engine::Transform>(head->transform());
  StartCoroutine(ScrollTo(UIManager::b_saveFlipIsPortrait));
}

// The target and the grids are members: a routine holds no handle across its waits.
engine::Routine UI_StoreLayoutSet::ScrollTo(bool portrait) {
  auto* first = dynamic_cast<engine::RectTransform*>(portrait ? pt_gird.get() : ls_gird.get());
  if (!first) co_return;
  const float width = first->sizeDelta().x, height = first->sizeDelta().y;
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    auto* grid = dynamic_cast<engine::RectTransform*>(portrait ? pt_gird.get() : ls_gird.get());
    engine::Transform* head = scrollTarget_.get();
    if (!grid || !head) co_return;
    engine::Vector2 at = grid->anchoredPosition();
    if (portrait) {
      // The second test ends the scroll when the card never comes into view: with a height of 4420
      // and steps of 120 from 0, it stops at 4440.
      if (head->position().y >= 0 || at.y >= height) co_return;
      at.y += kScrollStep;
    } else {
      // Landscape scrolls towards negative x, hence the changed sign against the width.
      if (head->position().x <= 10 || -at.x >= width) co_return;
      at.x -= kScrollStep;
    }
    grid->SetAnchoredPosition(at);
  }
}
