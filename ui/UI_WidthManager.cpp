/*
 * Sets a row's width from the width of one element, the number of elements and a spacing factor,
 * keeping the height. Both public calls start a coroutine that waits before it counts, so elements
 * added or hidden during the wait are taken into account.
 */
#include "ui/UI_WidthManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
engine::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

void SetWidthOnly(engine::RectTransform* rt, float width) { rt->SetSizeDelta({width, rt->sizeDelta().y}); }
}  // namespace

void UI_WidthManager::SetWidth() {
  if (pendingRun.running()) StopCoroutine(pendingRun);
  pendingRun = StartCoroutine(FitToButtons());
}

void UI_WidthManager::SetWidthWithActive() { StartCoroutine(FitToChildren()); }

engine::Routine UI_WidthManager::FitToButtons() {
  co_await engine::WaitForSeconds(0.2f);
  const auto buttons = gameObject()->GetComponentsInChildren<engine::Button>(false);
  auto* rt = RectOf(transform());
  auto* first = buttons.empty() ? nullptr : RectOf(buttons.front()->transform());
  // Three buttons whose first is 100 wide give 100 * 3 * 1.2 = 360. With no active button the
  // width stays as it is.
  if (rt && first) SetWidthOnly(rt, first->rect().width * static_cast<float>(buttons.size()) * kWidthFactor);
  pendingRun = {};
}

engine::Routine UI_WidthManager::FitToChildren() {
  co_await engine::WaitForSeconds(0.5f);
  int count = 0;
  // A child scaled to zero in x counts as hidden, even though it is active.
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->activeSelf() && child->localScale.x != 0) ++count;
  auto* rt = RectOf(transform());
  if (!rt || count == 0) co_return;
  if (auto* first = RectOf(transform()->GetChild(0)))
    SetWidthOnly(rt, first->rect().width * static_cast<float>(count) * kWidthFactor);
}
