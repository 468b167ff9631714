/*
 * Projects a model's world position to the screen and moves this element to the matching canvas
 * point. Start and Update follow targetModel, while SetToTarget places once and locks Update out.
 */
#include "ui/UITargetToModelPos.h"

#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"

void UITargetToModelPos::SetMe() { PlaceOver(targetModel.get()); }

void UITargetToModelPos::SetToTarget(engine::Transform* model) {
  b_lockUpdate = true;
  PlaceOver(model);
}

// Follows just while the portrait flag is set; otherwise the position from Start stays.
void UITargetToModelPos::Update() {
  if (UIManager::b_saveFlipIsPortrait && !b_lockUpdate) SetMe();
}

void UITargetToModelPos::PlaceOver(engine::Transform* model) {
  if (!model || !targetCanvas) return;
  const engine::Vector3 screen =
      target3DCamera ? target3DCamera->WorldToScreenPoint(model->position()) : model->position();
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(targetCanvas.get(), {screen.x, screen.y},
                                                                        targetUICamera.get(), local))
    return;
  // A plain transform keeps its own depth; only x and y are replaced.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) rt->SetAnchoredPosition(local);
  else transform()->localPosition = engine::Vector3(local.x, local.y, transform()->localPosition.z);
}
