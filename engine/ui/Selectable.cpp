/*
 * Turns pointer events and setter calls into widget state: whether a widget may be used, and the
 * values of toggles, sliders and scrollbars. A new value normally goes through the widget's own
 * Set, which limits or refuses it, stores it, updates the linked graphics and then invokes
 * onValueChanged if notification was asked for and the value differs. A toggle that goes on also
 * tells its ToggleGroup, which clears the other members directly. Handlers check activity and
 * interactability before they change a value, while the pressed and hovered flags are recorded
 * regardless.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// ---------------------------------------------------------------- Selectable

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the widget's own object, so a CanvasGroup beside the widget counts too.
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Tested after the group's own flag: a group that ignores its parents can still block the
    // widget itself.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

SelectionState Selectable::currentSelectionState() const {
  // The order sets the priority: a blocked widget reads Disabled even while pressed, and a press
  // hides the hover.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---------------------------------------------------------------- Toggle

Toggle::~Toggle() {
  if (auto* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaving the old group comes first, so the toggle is never listed in two groups.
  if (auto* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g) {
    g->RegisterToggle(this);
    // A toggle that joins while on wins: the members already on are switched off, with callbacks.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool v, bool notify) {
  if (isOn_ == v) return;
  ToggleGroup* g = group_.get();
  // The on member of a group that must keep one on cannot switch itself off.
  if (!v && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    // Switching off is refused only if no other member is on.
    bool otherOn = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) otherOn = true;
    if (!otherOn) return;
  }
  // Stored before the group is told, so listeners of the toggles going off already see this one
  // on. Its own callback comes last.
  isOn_ = v;
  if (graphic) graphic->SetEnabled(v);
  if (v && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(v);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.get() == t || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Iterates over a copy because a listener may register or unregister toggles, which would
  // invalidate iterators into toggles_.
  auto copy = toggles_;
  for (auto& r : copy) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn_) continue;
    t->isOn_ = false;
    if (t->graphic) t->graphic->SetEnabled(false);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Active means switched on here; whether the toggle's object is enabled is not looked at.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Raised for the loop, since Set would otherwise refuse to switch off the last member that is
  // on.
  allowSwitchOff = true;
  auto copy = toggles_;
  for (auto& r : copy)
    if (Toggle* t = r.get()) t->Set(false, sendCallback);
  allowSwitchOff = old;
}

// ---------------------------------------------------------------- Slider

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs ordered bounds, and setting one limit before the other can cross them: min 5
  // with max still 1 gives lo 1, hi 5.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  // In the default rounding mode halves go to the even number: 2.5 becomes 2, 3.5 becomes 4.
  if (whole_) v = std::nearbyint(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because a new limit moves its place: value 1 sits at the end
  // for max 1, at a tenth for max 10.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  if (fillRect) {
    Vector2 mn = fillRect->anchorMin(), mx = fillRect->anchorMax();
    if (reverse) {
      // The fill grows from the far edge: at n = 0.3 it spans 0.7 to 1.
      mn[axis] = 1 - n;
      mx[axis] = 1;
    } else {
      mn[axis] = 0;
      mx[axis] = n;
    }
    fillRect->SetAnchors(mn, mx);
  }
  if (handleRect) {
    Vector2 mn = handleRect->anchorMin(), mx = handleRect->anchorMax();
    // Equal anchors on this axis move the handle without stretching it.
    mn[axis] = mx[axis] = reverse ? 1 - n : n;
    handleRect->SetAnchors(mn, mx);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  Canvas* c = nullptr;
  for (Transform* t = transform(); t && !c; t = t->parent()) c = t->gameObject()->GetComponent<Canvas>();
  Vector2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, c ? c->eventCamera() : nullptr,
                                                                       local))
    return;
  Rect r = rt->rect();
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  float len = axis == 0 ? r.width : r.height;
  if (len <= 0) return;
  // Measured from the rectangle's low edge, so the pivot does not matter: width 200, xMin -100 and
  // local x -50 give 0.25.
  float n = ((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / len;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Left && IsActive() && IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsActive() && IsInteractable()) FollowPointer(e);
}

// ---------------------------------------------------------------- Scrollbar

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Snaps to evenly spaced stops: with 5 steps, 0.3 * 4 = 1.2 rounds to 1, giving 0.25.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  bool changed = v != value_;
  value_ = v;
  if (handleRect) {
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    Vector2 mn = handleRect->anchorMin(), mx = handleRect->anchorMax();
    // The handle covers size_ of the track and travels over the rest: size 0.2 at value 0.5 spans
    // 0.4 to 0.6.
    mn[axis] = (1 - size_) * v;
    mx[axis] = mn[axis] + size_;
    handleRect->SetAnchors(mn, mx);
  }
  if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  dragStartPointer_ = e.position;
  dragStartValue_ = value_;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  // Distance the handle can travel: a 200 long bar at scale 1 with size 0.2 has 160, so moving 80
  // changes the value by 0.5. A handle that fills the track has none, hence the check below.
  float len = rt->size()[axis] * rt->lossyScale()[axis] * (1 - size_);
  if (len <= 0) return;
  float d = (e.position[axis] - dragStartPointer_[axis]) / len;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) d = -d;
  // Computed from the start of the drag rather than the last event, so a pointer that overshoots
  // an end and comes back meets the handle where it left it.
  SetValue(dragStartValue_ + d);
}

}  // namespace engine
