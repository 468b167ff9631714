/*
 * Arranges one interface part for portrait or landscape each time SetScale is called. ApplyMode
 * tries the special modes, and only when none applies does ApplyDefault rescale the part and run
 * its optional swaps. The part adds itself to the hub's list so that orientation changes can reach
 * it. Start must run before a scene plane is switched, because it records the landscape pose that
 * is restored later.
 */
#include "ui/AutoFlipScale.h"

#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "store/UI_StoreLayoutSet.h"
#include "ui/UIManager.h"
#include "ui/UITargetToModelPos.h"

namespace {

engine::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

void Uniform(engine::Transform* t, float k) { t->localScale = engine::Vector3(k, k, k); }

// Under a new parent at its origin, as the layouts expect.
void MoveUnder(engine::Transform* t, engine::Transform* parent) {
  t->SetParent(parent, false);
  t->localPosition = engine::Vector3::zero();
  if (auto* rt = RectOf(t)) rt->SetAnchoredPosition({0, 0});
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool v) {
  if (go) go->SetActive(v);
}

// Gives null past the end, so paired portrait and landscape lists may differ in length.
template <class T>
const T* At(const std::vector<T>& list, std::size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

void Resize(engine::Transform* t, float w, float h) {
  if (auto* rt = RectOf(t)) rt->SetSizeDelta({w, h});
}

}  // namespace

void AutoFlipScale::Awake() { Register(); }

void AutoFlipScale::Start() {
  // One made before the hub registers now, so GoFlip still reaches it.
  Register();
  // Only the portrait pose is configured. The landscape pose is whatever the object has at this
  // point, so reading it after a switch to portrait would lose it.
  if (b_isScencePlane) {
    v3_positonSCPlane = transform()->localPosition;
    v3_rotateSCPlane = transform()->localRotation;
    v3_localSCPlane = transform()->localScale;
  }
}

void AutoFlipScale::Register() {
  // Awake and Start both call this: the flag prevents a second entry, and without a hub it stays
  // false so the later call can try again.
  if (registered_ || !UIManager::uiManager) return;
  registered_ = true;
  UIManager::uiManager->autoFlipList.emplace_back(this);
}

void AutoFlipScale::SetScale(bool b_portrait) {
  if (ApplyMode(b_portrait)) return;
  ApplyDefault(b_portrait);
}

// The first mode flag set applies its row; false when none is set.
bool AutoFlipScale::ApplyMode(bool portrait) {
  engine::Transform* t = transform();
  if (b_isCamera) {
    t->localPosition = portrait ? v3_Pt : v3_Ls;
    const float view = portrait ? fieldView_Pt : fieldView_Ls;
    // A view of 0, the default, keeps the camera's current field of view.
    if (auto* cam = GetComponent<engine::Camera>(); cam && view > 0) cam->fieldOfView = view;
    return true;
  }
  if (b_isMallStore) {
    if (auto* store = GetComponent<UI_StoreLayoutSet>()) store->SetMyLayoutAndScale(portrait);
    return true;
  }
  if (b_mainButton) {
    // A part scaled to zero stays at zero, so a change of orientation does not make it appear.
    if (t->localScale.x != 0) Uniform(t, portrait ? kPortraitScale : 1.0f);
    // The call runs after a delay, when this object may be gone, so it captures a reference it can
    // test and not a bare this.
    engine::Ref<AutoFlipScale> self(this);
    Invoke("ReplaceModelAnchor", [self] {
      if (!self) return;
      if (auto* anchor = self->GetComponent<UITargetToModelPos>()) anchor->SetMe();
    }, 1.0f);
    return true;
  }
  if (b_isRoleBox) {
    t->localPosition = portrait ? v3_roleBox_Pt : v3_roleBox_Ls;
    return true;
  }
  if (b_isScencePlane) {
    t->localPosition = portrait ? v3_positonSCPlane_Pt : v3_positonSCPlane;
    t->localRotation = portrait ? v3_rotateSCPlane_Pt : v3_rotateSCPlane;
    t->localScale = portrait ? v3_localSCPlane_Pt : v3_localSCPlane;
    return true;
  }
  if (b_setToOtherScale) {
    if (t->localScale.x != 0) t->localScale = portrait ? otherScale_Pt : engine::Vector3::one();
    return true;
  }
  if (b_otherWidthHeight_Pt) {
    const engine::Vector2 size = portrait ? otherWidthHeight_Pt : otherWidthHeight_Ls;
    Resize(t, size.x, size.y);
    return true;
  }
  return false;
}

void AutoFlipScale::ApplyDefault(bool portrait) {
  // The animator would overwrite the scale in the same frame.
  auto* animator = GetComponent<engine::Animator>();
  // Remembers whether the animator was on, so one that was already off is not switched on here.
  const bool pausedAnimator = animator && animator->enabled();
  if (pausedAnimator) animator->SetEnabled(false);

  engine::Transform* target = b_name_Move ? UIManager::GetChild(transform(), "Move") : transform();
  if (!target) {
    engine::Debug::LogError("target == null");
    if (pausedAnimator) animator->SetEnabled(true);
    return;
  }
  if (b_changeParent) {
    const engine::Ref<engine::Transform>& parent = portrait ? parent_Pt : parent_Ls;
    if (parent) MoveUnder(transform(), parent.get());
  }
  if (!b_childOwnSet) {
    if (target->localScale.x > 0) Uniform(target, portrait ? kPortraitScale : 1.0f);
    // For a BG below the scaled target this cancels the factor: 2.7 * (1 / 2.7) = 1, so the
    // background keeps its size while the content grows.
    if (engine::Transform* bg = UIManager::GetChild(transform(), "BG")) Uniform(bg, portrait ? 1.0f / kPortraitScale : 1.0f);
    target->localPosition.z = 0;
    if (pausedAnimator) animator->SetEnabled(true);
  }
  if (b_changeMallChilds) SwapMallChilds(portrait);
  if (b_onlyActive) {
    // The portrait list sets the loop length: with two portrait and three landscape entries, the
    // third landscape object is left as it is.
    for (std::size_t i = 0; i < onlyActiveSet_Pt.size(); ++i) {
      SetActive(onlyActiveSet_Pt[i], portrait);
      if (auto* ls = At(onlyActiveSet_Ls, i)) SetActive(*ls, !portrait);
    }
  }
  // Set last, so the early return for a missing target keeps the previous value.
  b_iAmPortrait = portrait;
}

void AutoFlipScale::SwapMallChilds(bool portrait) {
  const auto& toParent = portrait ? targetToParent_Pt : targetToParent_Ls;
  for (std::size_t i = 0; i < targets.size() && i < targetToParent_Pt.size(); ++i) {
    engine::Transform* t = targets[i].get();
    const auto* parent = At(toParent, i);
    // An incomplete pair is skipped, and its target stays under its present parent.
    if (!t || !parent || !*parent) continue;
    t->SetParent(parent->get(), false);
    t->localPosition = engine::Vector3::zero();
    if (t->localScale.x != 0) t->localScale = engine::Vector3::one();
  }
  for (std::size_t i = 0; i < activeSet_Pt.size(); ++i) {
    SetActive(activeSet_Pt[i], portrait);
    if (auto* ls = At(activeSet_Ls, i)) SetActive(*ls, !portrait);
  }
  const auto& sizes = portrait ? sizeDetailV3_Pt : sizeDetailV3_Ls;
  const auto& positions = portrait ? posV3_Pt : posV3_Ls;
  for (std::size_t j = 0; j < targets_ScaleChange.size(); ++j) {
    engine::Transform* t = targets_ScaleChange[j].get();
    if (!t) continue;
    // ApplyDefault scales the whole target only when b_childOwnSet is off, so a child below it
    // gets the factor once; both together would give 2.7 * 2.7 = 7.29.
    if (b_childOwnSet && t->localScale.x > 0) Uniform(t, portrait ? kPortraitScale : 1.0f);
    // Size and position are optional for each index, and a size's z is ignored.
    if (auto* size = At(sizes, j)) Resize(t, size->x, size->y);
    if (auto* pos = At(positions, j)) t->localPosition = *pos;
  }
  const auto& ownSizes = portrait ? ownSet_sizeDetailV3_Pt : ownSet_sizeDetailV3_Ls;
  for (std::size_t j = 0; j < targets_ownSet.size(); ++j) {
    engine::Transform* t = targets_ownSet[j].get();
    const auto* size = At(ownSizes, j);
    if (t && b_childOwnSet && size) Resize(t, size->x, size->y);
  }
}
