#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

// A transform placed inside its parent's rectangle by anchors, pivot, anchored position
// and size delta. The local position follows from them (and setting the local position
// directly moves the anchored position), so either way of placing a widget works.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetAnchoredPosition3D(const Vector3& v);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space (its origin at the pivot).
  Rect rect() const;
  Vector2 size() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;

  RectTransform* parentRect() const;

  // Re-derives the anchored position from a local position set directly.
  void ForceUpdateRectTransforms() const { Sync(); }

 protected:
  // Widgets live on the "UI" layer (5) unless placed on another one.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnHierarchyChanged() override;
  void OnChildrenChanged() override;

 private:
  Vector2 AnchorReference() const;
  void Sync() const;
  void Apply();
  void SyncSubtree() const;
  void ApplySubtree();
  template <class F>
  void Change(F&& f);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 lastApplied_;
};

}  // namespace engine
