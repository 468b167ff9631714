/*
 * Declares the layout components: groups that place child rectangles, an element that overrides
 * measured sizes, and a fitter that resizes its own rectangle. Groups and fitters ask
 * LayoutUtility for sizes, which may lead back to a nested group's PreferredSize; Arrange and Fit
 * then write the results. The public settings are plain fields, so assigning one does not mark the
 * layout dirty, and the new value shows at the next rebuild.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Overrides the sizes a layout reads from a child (negative: not set).
class LayoutElement : public Component {
 public:
  LayoutElement() { receivesFrameCallbacks_ = false; }
  // Leaves the child out of both measuring and placing, since both work from layoutChildren.
  bool ignoreLayout = false;
  // Read by a ContentSizeFitter in MinSize mode; the groups do not enforce it.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

struct LayoutUtility {
  // Preferred size of a widget along axis 0 (width) or 1 (height).
  static float GetPreferredSize(RectTransform* rt, int axis);
  static float GetPreferredWidth(RectTransform* rt) { return GetPreferredSize(rt, 0); }
  static float GetPreferredHeight(RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

class LayoutGroup : public Component {
 public:
  // Registers the group for its whole lifetime, disabled or not; the rebuild filters out inactive
  // ones.
  LayoutGroup();
  ~LayoutGroup() override;

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Null when the object has a plain transform; Arrange then does nothing.
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // Active children that take part (not ignoring layout), in sibling order.
  std::vector<RectTransform*> layoutChildren() const;
  // Size the content wants along axis 0 (width) or 1 (height), padding included.
  virtual float PreferredSize(int axis) const = 0;
  virtual void Arrange() = 0;

  static std::vector<LayoutGroup*> all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  float AlignmentFactor(int axis) const;
  void PlaceChild(RectTransform* child, int axis, float pos, float size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Along the stacking axis, spare room enlarges the children only if their size is also
  // controlled; otherwise it widens the slots around them.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  // Affects placement only; the group's preferred size stays the same.
  bool reverseArrangement = false;

  float PreferredSize(int axis) const override;
  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  float ChildSize(RectTransform* c, int axis) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  // Each child is given exactly this size; its own preferred size is not asked for.
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  // Read only for the fixed constraints, where values below 1 act as 1.
  int constraintCount = 2;

  float PreferredSize(int axis) const override;
  void Arrange() override;
  // Columns and rows the current children fill.
  void GridShape(int count, int& columns, int& rows) const;
};

// Sizes its own rectangle to the preferred size of its content.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  ContentSizeFitter();
  ~ContentSizeFitter() override;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Fit();
  static std::vector<ContentSizeFitter*> all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
