#include "battle/hud/SeasonBarDrag.h"

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasBarSell.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {
constexpr std::size_t kTopCanvas = 3;

SeasonBox* Shop() { return GameManager::gameManager ? GameManager::gameManager->seasonBox.get() : nullptr; }
}  // namespace

void SeasonBarDrag::OnBeginDrag(engine::PointerEventData& e) {
  if (SeasonBox::b_dragDoing) return;
  engine::GameObject* under = e.pointerCurrentRaycast.gameObject.get();
  SeasonBar* bar = gameObject()->GetComponent<SeasonBar>();
  SeasonBox* shop = Shop();
  if (!under || !under->CompareTag(kBarTag) || !bar || !shop || !shop->dragCach) return;
  engine::GameObject* picture = shop->dragCach.get();
  m_DraggingIcons[e.pointerId] = picture;
  GameManager* gm = GameManager::gameManager;
  if (gm->mainCanvas.size() > kTopCanvas && gm->mainCanvas[kTopCanvas])
    picture->transform()->SetParent(gm->mainCanvas[kTopCanvas]->transform(), false);
  picture->transform()->SetAsLastSibling();
  const float scale = UIManager::B_ScreenIsPortrait() ? kPortraitScale : 1.0f;
  picture->transform()->localScale = engine::Vector3(scale, scale, scale);
  engine::Image* im = picture->GetComponent<engine::Image>();
  if (!im) im = picture->AddComponent<engine::Image>();
  if (const auto* from = under->GetComponent<engine::Image>()) im->sprite = from->sprite;
  im->raycastTarget = false;
  SetDraggedPosition(e);
  SeasonBox::b_dragDoing = true;
  SeasonBox::dargingBar = bar;
  if (SeasonBox::CheckCampBarGrayAction) SeasonBox::CheckCampBarGrayAction();
  SeasBarSell::ShowSell();
  gm->HideRoleDragUI();
}

void SeasonBarDrag::OnDrag(engine::PointerEventData& e) {
  auto it = m_DraggingIcons.find(e.pointerId);
  if (it == m_DraggingIcons.end()) return;  // not the finger that began this bar's drag
  if (!it->second) {
    Abandon();
    return;
  }
  SetDraggedPosition(e);
}

void SeasonBarDrag::SetDraggedPosition(const engine::PointerEventData& e) {
  GameManager* gm = GameManager::gameManager;
  auto it = m_DraggingIcons.find(e.pointerId);
  if (!gm || it == m_DraggingIcons.end() || !it->second || !gm->canvasTs_Hp) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(gm->canvasTs_Hp.get(), e.position,
                                                                       gm->battle_UI_Camera.get(), local))
    return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(it->second->transform())) rect->SetAnchoredPosition(local);
}

void SeasonBarDrag::OnEndDrag(engine::PointerEventData& e) {
  auto it = m_DraggingIcons.find(e.pointerId);
  if (it == m_DraggingIcons.end()) return;
  if (!it->second) {
    Abandon();
    return;
  }
  engine::GameObject* picture = it->second.get();
  // A bar cleared or hidden mid-drag drops nothing: the drag is abandoned.
  if (!gameObject()->activeInHierarchy() || gameObject()->destroyQueued()) {
    SeasonBox::targetBar = nullptr;
    SeasonBox::b_readySell = false;
    Abandon();
  } else {
    Drop(picture->transform()->position());
  }
  SeasonBox::b_dragDoing = false;
  if (SeasonBox* shop = Shop()) picture->transform()->SetParent(shop->transform(), false);
  picture->transform()->localScale = engine::Vector3(0, 0, 0);
  m_DraggingIcons[e.pointerId] = nullptr;
}

void SeasonBarDrag::Drop(const engine::Vector3& at) {
  SeasBarSell::ClearSell();
  ShowRoleDragUILater();
  if (SeasonBox::b_readySell) {
    if (SeasonBox::SellBarAction) SeasonBox::SellBarAction(at);
  } else if (B_TouchRole()) {
    if (SeasonBox::EquipAction) SeasonBox::EquipAction();
  } else if (SeasonBox::MergeBarAction) {
    SeasonBox::MergeBarAction();
  }
}

void SeasonBarDrag::Abandon() {
  SeasonBox::b_dragDoing = false;
  SeasonBox::dargingBar = nullptr;
  if (SeasonBox::CheckCampBarGrayAction) SeasonBox::CheckCampBarGrayAction();
  SeasBarSell::ClearSell();
  ShowRoleDragUILater();
}

void SeasonBarDrag::ShowRoleDragUILater() {
  GameManager* gm = GameManager::gameManager;
  if (gm) gm->Invoke("ShowRoleDragUI", [gm] { gm->ShowRoleDragUI(); }, kShowDragUIDelay);
}

bool SeasonBarDrag::B_TouchRole() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || UIManager::b_TouchUI() || engine::Input::touchCount() == 0) return false;
  engine::RaycastHit hit;
  if (!gm->RayFromScreen(engine::Input::GetTouch(0).position, kRayLength, engine::LayerMask::GetMask({kTankLayer}), hit) ||
      !hit.collider)
    return false;
  TankAI* tank = hit.collider->gameObject()->GetComponentInParent<TankAI>();
  if (!tank) return false;
  SeasonBox::targetTank = tank->transform();
  return true;
}
