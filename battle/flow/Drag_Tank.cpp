/*
 * Lets the player drag a placed hero by its handle. OnBeginDrag publishes the hero through
 * GameManager and works out the weapon range, OnDrag keeps the range display up to date, and
 * OnEndDrag either reports a drop or cancels. GameManager::_receviedStarDrag carries the state
 * between them: 1 while dragging, 2 after an accepted drop, 0 after a cancel. FixedUpdate moves
 * the icon only while goModelPos is set, which OnDrag switches on and OnEndDrag switches off.
 */
#include "battle/flow/Drag_Tank.h"

#include "battle/enemies/RangeMesh.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

GameManager* Gm() { return GameManager::gameManager; }
constexpr int kDragSound = 25;
constexpr float kPortraitIconScale = 2.7f;

// The children of the drag icon are used by position: 0 is the highlight and 1 the hero's
// portrait. A missing manager, icon or child gives null, so callers test the result.
engine::Image* IconPart(int index) {
  GameManager* gm = Gm();
  if (!gm || !gm->drageHeadIcon || gm->drageHeadIcon->transform()->childCount() <= index) return nullptr;
  return gm->drageHeadIcon->transform()->GetChild(index)->gameObject()->GetComponent<engine::Image>();
}

void Highlight(bool on) {
  if (auto* h = IconPart(0)) h->gameObject()->SetActive(on);
}

void MoveIcon(const engine::Vector2& at) {
  GameManager* gm = Gm();
  if (!gm || !gm->drageHeadIcon) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(gm->drageHeadIcon->transform()))
    rect->SetAnchoredPosition(at);
  else
    gm->drageHeadIcon->transform()->localPosition = engine::Vector3(at.x, at.y, 0);
}

// Moving the mesh away matters as much as hiding it. ShowDragRange sets the scale and the
// highlight only when the position changes, so a mesh left on its cell would come back there with
// its old scale and no highlight.
void HideRange(const engine::Vector2& out) {
  GameManager* gm = Gm();
  if (!gm || !gm->rangeMesh) return;
  gm->rangeMesh->transform()->SetPosition(engine::Vector3(out.x, out.y, 0));
  gm->rangeMesh->SetActive(false);
}

}  // namespace

Drag_Tank* Drag_Tank::NewHandle(engine::Transform* parent) {
  auto* go = engine::GameObject::Create<engine::RectTransform>("dragCom", parent);
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  rect->SetSizeDelta(engine::Vector2(60, 60));
  go->AddComponent<engine::Image>();
  return go->AddComponent<Drag_Tank>();
}

void Drag_Tank::OnBeginDrag(engine::PointerEventData& e) {
  if (!tankStatus) {
    engine::Debug::LogError("tankStatus == null");
    return;
  }
  // A locked hero, or a handle outside a canvas, leaves before anything is published. No icon is
  // recorded for the pointer either, and OnDrag takes that as a reason to cancel.
  if (tankStatus->b_buttonLock) return;
  auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  GameManager* gm = Gm();
  SaveManager* s = SaveManager::me;
  GameManager::_receviedStarDrag = 1;
  if (s && s->dataTankM && _tankLine >= 0 && _tankLine < s->dataTankM->Count())
    GameManager::receivedTankData = (*s->dataTankM)[_tankLine];
  GameManager::_receviedTankLine = _tankLine;
  if (gm) gm->_receviedIdMettle = tankStatus->_receviedIdMettle;
  chKey = tankStatus->_tankLine;
  if (gm && gm->rangeMesh)
    if (auto* range = gm->rangeMesh->GetComponent<RangeMesh>()) range->lockEnter = false;

  auto* icon = engine::GameObject::Create<engine::RectTransform>("NewCanvas", canvas->transform());
  icon->transform()->SetAsLastSibling();
  // The object is the last child and so lies on top of the canvas; without this it could catch the
  // raycasts meant for what is under the pointer.
  icon->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  m_DraggingIcons[e.pointerId] = icon;

  if (auto* head = IconPart(1)) head->sprite = UIManager::GetRoleSmallSprite(GameManager::receivedTankData.headCath);
  if (gm && gm->drageHeadIcon) {
    const float k = UIManager::b_saveFlipIsPortrait ? kPortraitIconScale : 1.0f;
    gm->drageHeadIcon->transform()->localScale = engine::Vector3(k, k, k);
  }
  Highlight(false);

  // Must be settled before ShowDragRange below, which scales by it. The placed hero's own radius
  // comes first, then the save data by hero key and weapon key, with 0 when no range is listed. If
  // neither source knows the hero, _weaRange keeps its earlier value.
  if (tankStatus->tankAI) {
    _weaRange = tankStatus->tankAI->_radiusSave;
  } else if (s && s->dic_chKey_WeaKey.contains(chKey)) {
    const std::string& weaKey = s->dic_chKey_WeaKey.at(chKey);
    const auto* att = s->dic_WeaKey_Att.Find(weaKey);
    const float* range = att ? att->Find("range") : nullptr;
    _weaRange = range ? *range : 0;
  }
  m_DraggingPlanes[e.pointerId] = dynamic_cast<engine::RectTransform*>(canvas->transform());
  ShowDragRange();
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kDragSound);
}

void Drag_Tank::OnDrag(engine::PointerEventData& e) {
  auto it = m_DraggingIcons.find(e.pointerId);
  // ErrorSet puts the state back to 0, so the test below then skips both the range and the icon.
  if ((tankStatus && tankStatus->b_buttonLock) || it == m_DraggingIcons.end() || !it->second) ErrorSet();
  if (GameManager::_receviedStarDrag != 0) {
    ShowDragRange();
    goModelPos = true;
  }
}

void Drag_Tank::ShowDragRange() {
  GameManager* gm = Gm();
  if (!gm) return;
  const bool hit = gm->isColliderMapCube && gm->touchMapCube;
  if (!hit || gm->b_canNotPlace) {
    HideRange(outPosV3);
    Highlight(false);
    return;
  }
  if (!gm->rangeMesh) return;
  gm->rangeMesh->SetActive(true);
  const engine::Vector3 target = gm->touchMapCube->transform()->position() + rangeV2Fix;
  engine::Transform* t = gm->rangeMesh->transform();
  if (!(t->position() == target)) {
    t->SetPosition(target);
    // A weapon range of 30 gives a scale of 3 on each axis.
    const float k = _weaRange * 0.1f;
    t->localScale = engine::Vector3(k, k, k);
    if (!gm->rangeMesh->activeSelf()) gm->rangeMesh->SetActive(true);
    Highlight(true);
  }
}

void Drag_Tank::TankModelPosition(bool go) {
  GameManager* gm = Gm();
  if (!go || !gm || !gm->mainCamera) return;
  engine::RaycastHit hit;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // When the ray hits nothing, the icon stays at its last place.
  if (gm->RayFromScreen(engine::Vector2(pointer.x, pointer.y), engine::Physics::Infinity, engine::Physics::AllLayers,
                        hit))
    MoveIcon(gm->WorldToUGUIPosition(hit.point));
}

void Drag_Tank::OnPointerUp(engine::PointerEventData& e) {
  (void)e;
  GameManager* gm = Gm();
  if (!gm) return;
  // Set before the panel opens, so that the panel finds this handle's own cell as the touched one.
  gm->touchMapCube = mapCube;
  gm->ShowUpgradePanel();
}

void Drag_Tank::OnEndDrag(engine::PointerEventData& e) {
  GameManager* gm = Gm();
  // Closes the panel in case the lift that ended the drag also went through OnPointerUp.
  if (gm) gm->CloseUpgradePannel();
  HideRange(outPosV3);
  if (auto it = m_DraggingIcons.find(e.pointerId); it != m_DraggingIcons.end()) {
    if (it->second) engine::Object::Destroy(it->second.get());
    m_DraggingIcons.erase(it);
  }
  goModelPos = false;
  // A head hidden or destroyed mid-drag places nothing.
  const bool leaving = !gameObject()->activeInHierarchy() || gameObject()->destroyQueued();
  if (!leaving && gm && tankStatus && !tankStatus->b_buttonLock && !gm->b_canNotPlace) {
    // The drop itself is not carried out here: state 2 and receviedButton only report which hero
    // was dropped.
    GameManager::_receviedStarDrag = 2;
    gm->receviedButton = tankStatus->gameObject();
    MoveIcon(outPosV3);
  } else {
    ErrorSet();
  }
}

void Drag_Tank::ErrorSet() {
  MoveIcon(outPosV3);
  GameManager::_receviedStarDrag = 0;
}
