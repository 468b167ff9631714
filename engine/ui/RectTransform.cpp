/*
 * Derives a widget's size and local position from anchors, pivot, size delta and anchored
 * position, relative to the parent rectangle. The local position can also be written directly, so
 * Sync pulls such a write into the anchored position, Apply pushes the anchored position out, and
 * lastApplied_ tells whether a direct write happened. Edits to anchors, pivot or size go through
 * Change, which syncs the subtree, edits, re-applies it and marks the layout dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Worked out up the parent chain on each call, with nothing cached. Anchors 0 to 1 in a parent 200
// wide with a delta of -20 give 180. Without a parent rectangle the delta is the size.
Vector2 RectTransform::size() const {
  RectTransform* p = parentRect();
  Vector2 ps = p ? p->size() : Vector2();
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The pivot picks a point between the two anchors. Anchors 0 and 1 with pivot 0.5 give 0.5; in a
  // parent 200 wide starting at -100 the reference is x = 0.
  Vector2 f{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * f.x, pr.y + pr.height * f.y};
}

void RectTransform::Sync() const {
  Vector2 local(localPosition.x, localPosition.y);
  // Equal means the local position has not been changed since the last Sync or Apply, so the
  // anchored position stands.
  if (local == lastApplied_) return;
  anchoredPosition_ = local - AnchorReference();
  lastApplied_ = local;
}

void RectTransform::Apply() {
  Vector2 local = AnchorReference() + anchoredPosition_;
  localPosition.x = local.x;
  localPosition.y = local.y;
  lastApplied_ = local;
}

void RectTransform::SyncSubtree() const {
  Sync();
  // The walk stops at a plain transform: a rectangle below one has no parentRect, so its placement
  // does not depend on this one.
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->SyncSubtree();
}

void RectTransform::ApplySubtree() {
  Apply();
  for (Transform* c : children())
    if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->ApplySubtree();
}

template <class F>
void RectTransform::Change(F&& f) {
  // Must precede the edit: a directly written local position has to be read against the old
  // geometry, or it would turn into a different anchored position.
  SyncSubtree();
  f();
  ApplySubtree();
  LayoutRebuilder::MarkDirty();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition.z};
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  Sync();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  SetAnchoredPosition({v.x, v.y});
  localPosition.z = v.z;
}

void RectTransform::SetAnchorMin(const Vector2& v) { Change([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(const Vector2& v) { Change([&] { anchorMax_ = v; }); }
void RectTransform::SetAnchors(const Vector2& mn, const Vector2& mx) {
  Change([&] {
    anchorMin_ = mn;
    anchorMax_ = mx;
  });
}
void RectTransform::SetPivot(const Vector2& v) { Change([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(const Vector2& v) {
  if (v == sizeDelta_) return;
  Change([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  Vector2 ap = anchoredPosition();
  Change([&] {
    // Moves one corner and holds the opposite one. With delta 100, pivot 0.5 and position 0 the
    // minimum is -50; setting -30 gives offset 20, delta 80 and position 10, and the maximum stays
    // 10 + 40 = 50.
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = ap + Vector2::Scale(offset, Vector2(1, 1) - pivot_);
  });
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  Vector2 ap = anchoredPosition();
  Change([&] {
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = ap + Vector2::Scale(offset, pivot_);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  RectTransform* p = parentRect();
  Vector2 ps = p ? p->size() : Vector2();
  // Solves size() for the delta: in a parent 200 wide with anchors 0 to 1, a size of 150 needs
  // -50.
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal)
    d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool end = edge == Edge::Right || edge == Edge::Top;
  int i = horizontal ? 0 : 1;
  Vector2 mn = anchorMin_, mx = anchorMax_, d = sizeDelta_;
  Vector2 ap = anchoredPosition();
  mn[i] = end ? 1.0f : 0.0f;
  // With both anchors on one edge the size equals the delta, so the parent's size no longer
  // affects it.
  mx[i] = mn[i];
  d[i] = s;
  // Places the pivot inward from the edge: inset 10, size 30 and pivot 0.5 give 25 from the left
  // or bottom, -25 from the right or top.
  ap[i] = end ? -inset - s * (1 - pivot_[i]) : inset + s * pivot_[i];
  Change([&] {
    anchorMin_ = mn;
    anchorMax_ = mx;
    sizeDelta_ = d;
    anchoredPosition_ = ap;
  });
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Sync();
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

void RectTransform::Awake() {
  constexpr int kUILayer = 5;
  if (gameObject() && gameObject()->layer == 0) gameObject()->layer = kUILayer;
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkDirty(); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkDirty(); }
void RectTransform::OnChildrenChanged() { LayoutRebuilder::MarkDirty(); }

void RectTransform::OnHierarchyChanged() {
  // A local position kept from the old parent keeps the anchored position;
  // one moved to keep the world placement re-derives it.
  Vector2 local(localPosition.x, localPosition.y);
  if (local == lastApplied_)
    ApplySubtree();
  else
    Sync();
  LayoutRebuilder::MarkDirty();
}

}  // namespace engine
