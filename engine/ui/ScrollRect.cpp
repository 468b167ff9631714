/*
 * Scrolls content inside a view rectangle, and edits the text of a focused input field. The scroll
 * position is not stored: Extents measures content and view afresh, Normalized turns that into a
 * position, and SetNormalized moves the content to match one. Drags move the content directly,
 * clamp it as the movement type asks, then report through Changed. Text edits go through Set,
 * which applies the limit, refreshes the visuals and notifies.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Searches upward from the object itself. Null, when no enabled canvas is found, makes the point
// conversion treat screen pixels as world units.
Camera* EventCameraOf(const Component* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* cv = t->gameObject()->GetComponent<Canvas>(); cv && cv->enabled()) return cv->eventCamera();
  return nullptr;
}

// Code points, so a limit counts characters rather than bytes.
std::string CutToCodePoints(const std::string& s, int limit) {
  // Zero or less means no limit.
  if (limit <= 0) return s;
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes are not counted and the cut falls on the next lead byte, so no character
    // is split. In "aéb" with limit 2, é takes bytes 1 and 2 and the cut is at 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count == limit) return s.substr(0, i);
    ++count;
  }
  return s;
}
}  // namespace

// ---------------------------------------------------------------- ScrollRect

RectTransform* ScrollRect::viewRect() const {
  return viewport ? viewport.get() : dynamic_cast<RectTransform*>(transform());
}

// Needs content to be set, which the callers check. Measuring the corners in the view's own space
// takes in any scale or rotation between the two.
void ScrollRect::Extents(int axis, float& cMin, float& cSize, float& vMin, float& vSize) const {
  RectTransform* view = viewRect();
  Rect vr = view->rect();
  vMin = axis == 0 ? vr.xMin() : vr.yMin();
  vSize = axis == 0 ? vr.width : vr.height;
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  float lo = 1e30f, hi = -1e30f;
  for (auto& c : corners) {
    Vector3 l = view->InverseTransformPoint(c);
    lo = std::min(lo, l[axis]);
    hi = std::max(hi, l[axis]);
  }
  cMin = lo;
  cSize = hi - lo;
}

float ScrollRect::Normalized(int axis) const {
  if (!content) return 0;
  float cMin, cSize, vMin, vSize;
  Extents(axis, cMin, cSize, vMin, vSize);
  if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
  // 0 when the low edges meet, 1 when the high edges do: a view from 0 to 100 over content from
  // -200 to 100 gives 200 / 200 = 1.
  return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalized(int axis, float v) {
  if (!content) return;
  float cMin, cSize, vMin, vSize;
  Extents(axis, cMin, cSize, vMin, vSize);
  float hidden = cSize - vSize;
  // Inverse of Normalized, and it also works for content smaller than the view: size 60 in 100
  // makes hidden -40, so v = 1 puts the low edge at 40 and the high edges meet.
  float wantMin = vMin - v * hidden;
  float shift = wantMin - cMin;
  if (std::fabs(shift) < 1e-5f) return;
  Vector2 ap = content->anchoredPosition();
  // Shift measured in the view's space, applied in the content parent's space.
  RectTransform* view = viewRect();
  Vector3 worldA = view->TransformPoint(Vector3());
  Vector3 worldB = view->TransformPoint(axis == 0 ? Vector3(shift, 0, 0) : Vector3(0, shift, 0));
  Transform* cp = content->parent();
  // Subtracting two converted points leaves the displacement alone, without the origins of the
  // spaces.
  Vector3 localShift = cp ? cp->InverseTransformPoint(worldB) - cp->InverseTransformPoint(worldA) : worldB - worldA;
  content->SetAnchoredPosition(ap + Vector2(localShift.x, localShift.y));
  Changed();
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
  SetNormalized(0, v.x);
  SetNormalized(1, v.y);
}

void ScrollRect::Changed() {
  Vector2 n = normalizedPosition();
  // The scrollbars are updated before the event, so its listeners find them already in step.
  if (horizontalScrollbar) horizontalScrollbar->SetValueWithoutNotify(n.x);
  if (verticalScrollbar) verticalScrollbar->SetValueWithoutNotify(n.y);
  onValueChanged.Invoke(n);
}

void ScrollRect::Clamp() {
  if (!content || movementType == MovementType::Unrestricted) return;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float n = Normalized(axis);
    float cMin, cSize, vMin, vSize;
    Extents(axis, cMin, cSize, vMin, vSize);
    if (cSize <= vSize) {
      // Content smaller than the view rests at its start edge (top for vertical lists).
      SetNormalized(axis, axis == 1 ? 1.0f : 0.0f);
    } else if (n < 0 || n > 1) {
      SetNormalized(axis, std::clamp(n, 0.0f, 1.0f));
    }
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCameraOf(this), local))
    return;
  dragging_ = true;
  // Both starts stay fixed for the whole drag. OnDrag adds the total pointer travel to them, so
  // rounding does not build up.
  pointerStartLocal_ = local;
  contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCameraOf(this), local))
    return;
  Vector2 d = local - pointerStartLocal_;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  content->SetAnchoredPosition(contentStart_ + d);
  // Elastic content may pass its limits during the drag; OnEndDrag pulls it back.
  if (movementType == MovementType::Clamped) Clamp();
  Changed();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
  // No inertia on a headless engine; elastic content settles at once.
  if (movementType != MovementType::Unrestricted) {
    Clamp();
    Changed();
  }
}

// ---------------------------------------------------------------- InputField

void InputField::SetCharacterLimit(int n) {
  characterLimit_ = n < 0 ? 0 : n;
  Set(text_, true);
}

void InputField::Set(std::string t, bool notify) {
  // Cutting before comparing means that typing at the limit changes nothing and raises no event.
  t = CutToCodePoints(t, characterLimit_);
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetText(contentType == ContentType::Password ? std::string(text_.size(), '*') : text_);
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (IsActive() && IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls this again returns at the check above.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& typed) {
  if (!focused_ || readOnly || !IsInteractable()) return;
  Set(text_ + typed, true);
}

void InputField::Backspace() {
  if (!focused_ || readOnly || !IsInteractable() || text_.empty()) return;
  // Steps back from the last byte over continuation bytes to the lead byte, so a multi-byte
  // character is removed whole.
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  Set(text_.substr(0, i), true);
}

void InputField::Submit() {
  if (!focused_) return;
  // Dropping focus here keeps a later DeactivateInputField from reporting the same edit again.
  focused_ = false;
  onEndEdit.Invoke(text_);
  onSubmit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled in mid-edit still reports its text through onEndEdit.
  if (focused_) DeactivateInputField();
}

}  // namespace engine
