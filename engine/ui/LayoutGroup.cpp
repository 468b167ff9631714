/*
 * Keeps registries of live layout groups and size fitters, and recomputes rectangles when a shared
 * dirty flag says something changed. Enabling or disabling a component and editing a RectTransform
 * raise the flag; the end-of-frame hook then runs RebuildIfDirty, which fits sizes and arranges
 * children in two passes. Groups and fitters measure widgets through LayoutUtility, which can in
 * turn ask a nested group for its PreferredSize, so measuring recurses down the tree. Results are
 * written through RectTransform setters, which raise the flag again, so the rebuild clears it
 * last.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// Never destroyed: layouts still alive when the engine itself is torn down at
// exit unregister from these after other statics are gone.
std::vector<LayoutGroup*>& Groups() {
  static auto* v = new std::vector<LayoutGroup*>;
  return *v;
}
std::vector<ContentSizeFitter*>& Fitters() {
  static auto* v = new std::vector<ContentSizeFitter*>;
  return *v;
}
bool g_dirty = false;
const bool kRegistered = ProcessState::Register([] { g_dirty = false; });

// Layout settles at the end of every frame in which something under a layout changed.
const int kHook = Engine::Get().AddHook(FramePhase::EndOfFrame, [] { LayoutRebuilder::RebuildIfDirty(); }, true);

// Counts the transforms from the object up to its root, itself included, so a root has depth 1.
int Depth(const Component* c) {
  int d = 0;
  for (Transform* t = c->transform(); t; t = t->parent()) ++d;
  return d;
}
}  // namespace

// ---------------------------------------------------------------- rebuilder

void LayoutRebuilder::MarkDirty() { g_dirty = true; }
bool LayoutRebuilder::dirty() { return g_dirty; }

void LayoutRebuilder::RebuildIfDirty() {
  if (!g_dirty) return;
  ForceRebuildLayoutImmediate(nullptr);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  // The passes walk filtered copies, so a component registering meanwhile does not invalidate
  // these loops; it waits for a later rebuild. A null root selects every active one.
  std::vector<ContentSizeFitter*> fitters;
  for (auto* f : Fitters())
    if (f->isActiveAndEnabled() && (!root || f->transform()->IsChildOf(root))) fitters.push_back(f);
  std::vector<LayoutGroup*> groups;
  for (auto* g : Groups())
    if (g->isActiveAndEnabled() && (!root || g->transform()->IsChildOf(root))) groups.push_back(g);
  // Sizes grow from the leaves up, positions flow from the root down; twice settles
  // groups whose own size a parent group decides.
  std::stable_sort(fitters.begin(), fitters.end(), [](auto* a, auto* b) { return Depth(a) > Depth(b); });
  // Shallowest first, because a parent may resize a child group, which needs its own new size
  // before it places its children. Equal depths keep registration order.
  std::stable_sort(groups.begin(), groups.end(), [](auto* a, auto* b) { return Depth(a) < Depth(b); });
  for (int pass = 0; pass < 2; ++pass) {
    for (auto* f : fitters) detail::Guarded(f, "layout", [f] { f->Fit(); });
    for (auto* g : groups) detail::Guarded(g, "layout", [g] { g->Arrange(); });
  }
  // Cleared only after the passes: Fit and Arrange use RectTransform setters that mark the layout
  // dirty, so clearing it earlier would leave the flag set and bring on another rebuild the next
  // frame.
  g_dirty = false;
}

// ---------------------------------------------------------------- preferred sizes

float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
  if (!rt) return 0;
  GameObject* go = rt->gameObject();
  // An enabled LayoutElement wins over the content. Zero counts as a set size; a negative value
  // falls through to the sources below.
  if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
    float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (p >= 0) return p;
  }
  // The order decides for an object with several sources: a group hides text, and text hides an
  // image. With none of them the size is 0.
  if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize(axis);
  if (auto* t = go->GetComponent<TextBase>(); t && t->enabled())
    return axis == 0 ? t->preferredWidth() : t->preferredHeight();
  if (auto* img = go->GetComponent<Image>(); img && img->enabled() && img->hasSprite())
    return axis == 0 ? img->sprite.width : img->sprite.height;
  return 0;
}

// ---------------------------------------------------------------- groups

LayoutGroup::LayoutGroup() {
  receivesFrameCallbacks_ = false;
  Groups().push_back(this);
}
LayoutGroup::~LayoutGroup() { std::erase(Groups(), this); }
std::vector<LayoutGroup*> LayoutGroup::all() { return Groups(); }
void LayoutGroup::OnEnable() { LayoutRebuilder::MarkDirty(); }
void LayoutGroup::OnDisable() { LayoutRebuilder::MarkDirty(); }

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    // Only the child's own active flag counts here, not its parents'. Objects queued for
    // destruction drop out before they are gone, so their siblings close the gap at once.
    if (!rt || !rt->gameObject()->activeSelf() || rt->gameObject()->destroyQueued()) continue;
    if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentFactor(int axis) const {
  // Relies on TextAnchor listing three columns per row, top row first. LowerCenter is 7: 7 % 3 = 1
  // gives 0.5 across, and 7 / 3 = 2 gives 1 down.
  int a = static_cast<int>(childAlignment);
  if (axis == 0) return (a % 3) * 0.5f;  // left, centre, right
  return (a / 3) * 0.5f;                 // upper, middle, lower: measured from the top
}

// Also re-anchors the child to that edge, so anchors set by hand on this axis are replaced.
void LayoutGroup::PlaceChild(RectTransform* child, int axis, float pos, float size) {
  // Positions are measured from the left and from the top edge, as layouts place children.
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Without control the child keeps its current size, so sizes set by hand feed into the group's own
// preferred size.
float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* c, int axis) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  return control ? LayoutUtility::GetPreferredSize(c, axis) : c->size()[axis];
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  auto kids = layoutChildren();
  int main = vertical_ ? 1 : 0;
  float pad = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
  float total = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    float s = ChildSize(kids[i], axis);
    // Sizes add up along the stacking axis; across it the largest child decides. For widths 50 and
    // 80 with spacing 10, a row wants 140 and a column 80, before padding.
    total = axis == main ? total + s : std::max(total, s);
  }
  if (axis == main && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
  return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto kids = layoutChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Vector2 area = rt->size();
  for (int axis = 0; axis < 2; ++axis) {
    bool main = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padStart = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float avail = area[axis] - (axis == 0 ? padding.horizontal() : padding.vertical());
    float align = AlignmentFactor(axis);
    if (!main) {
      for (RectTransform* c : kids) {
        float s = ChildSize(c, axis);
        // Filling the cross axis needs both control and expand; with expand alone the child is
        // only aligned. A child larger than the space makes the remainder negative, so a centred
        // one overhangs both sides equally.
        if (control && expand) s = avail;
        PlaceChild(c, axis, padStart + (avail - s) * align, s);
      }
      continue;
    }
    std::vector<float> sizes;
    float used = 0;
    for (RectTransform* c : kids) {
      sizes.push_back(ChildSize(c, axis));
      used += sizes.back();
    }
    if (kids.size() > 1) used += spacing * static_cast<float>(kids.size() - 1);
    // With space 300, children 50 and 100 and spacing 10, used is 160, extra 140 and, when
    // expanding, share 70, so the slots are 120 and 170. With control the children fill their
    // slots, otherwise each is aligned inside its own. Extra stops at zero, so children that do
    // not fit keep their sizes and run past the edge.
    float extra = std::max(0.0f, avail - used);
    float share = expand && !kids.empty() ? extra / static_cast<float>(kids.size()) : 0;
    // Expanded slots already take up the free space, so the run as a whole is aligned only without
    // expand.
    float pos = padStart + (expand ? 0 : (avail - used) * align);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      float slot = sizes[i] + share;
      float s = control ? slot : sizes[i];
      PlaceChild(kids[i], axis, pos + (slot - s) * align, s);
      pos += slot + spacing;
    }
  }
}

// Both results are at least 1, even for no children, so Arrange can divide by them.
void GridLayoutGroup::GridShape(int n, int& cols, int& rows) const {
  cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int r = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    cols = std::max(1, (n + r - 1) / r);
  } else {
    float width = rectTransform() ? rectTransform()->size().x - padding.horizontal() : 0;
    // A row has one gap fewer than it has columns, so one spacing is added before dividing: width
    // 320, cell 100 and gap 10 give 330 / 110 = 3. The small constant keeps an exact fit from
    // rounding down to one column fewer.
    cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  // A fixed column count already settles the shape, so it holds whichever way the grid fills.
  if (startAxis == Axis::Vertical && constraint != Constraint::FixedColumnCount) {
    // Filling columns first: rows come from the height.
    int r = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount) : 0;
    if (!r) {
      float height = rectTransform() ? rectTransform()->size().y - padding.vertical() : 0;
      r = std::max(1, static_cast<int>(std::floor((height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    rows = r;
    cols = std::max(1, (n + r - 1) / r);
    return;
  }
  rows = std::max(1, (n + cols - 1) / cols);
}

float GridLayoutGroup::PreferredSize(int axis) const {
  int n = static_cast<int>(layoutChildren().size());
  int cols, rows;
  GridShape(n, cols, rows);
  if (axis == 0) {
    if (constraint == Constraint::Flexible) return padding.horizontal() + cellSize.x;  // any width fits one column
    return padding.horizontal() + cols * cellSize.x + (cols - 1) * spacing.x;
  }
  // GridShape reports at least one row, so an empty grid has to be caught here to want no cell
  // height.
  if (n == 0) return static_cast<float>(padding.vertical());
  return padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto kids = layoutChildren();
  int n = static_cast<int>(kids.size());
  int cols, rows;
  GridShape(n, cols, rows);
  // Along the fill axis only the occupied cells count, so two children in a five-column grid are
  // aligned as a block of two columns.
  int usedCols = startAxis == Axis::Horizontal ? std::min(cols, std::max(n, 1)) : cols;
  int usedRows = startAxis == Axis::Vertical ? std::min(rows, std::max(n, 1)) : rows;
  Vector2 area = rt->size();
  float needW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float needH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  float startX = padding.left + (area.x - padding.horizontal() - needW) * AlignmentFactor(0);
  float startY = padding.top + (area.y - padding.vertical() - needH) * AlignmentFactor(1);
  bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col, row;
    if (startAxis == Axis::Horizontal) {
      col = i % cols;
      row = i / cols;
    } else {
      row = i % rows;
      col = i / rows;
    }
    // Mirrors the index within the used cells: with 3 used columns the first child goes to column
    // 2, while the block as a whole stays where alignment put it.
    if (flipX) col = usedCols - 1 - col;
    if (flipY) row = usedRows - 1 - row;
    PlaceChild(kids[i], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
    PlaceChild(kids[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

// ---------------------------------------------------------------- fitter

ContentSizeFitter::ContentSizeFitter() {
  receivesFrameCallbacks_ = false;
  Fitters().push_back(this);
}
ContentSizeFitter::~ContentSizeFitter() { std::erase(Fitters(), this); }
std::vector<ContentSizeFitter*> ContentSizeFitter::all() { return Fitters(); }
void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkDirty(); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkDirty(); }

void ContentSizeFitter::Fit() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  FitMode modes[2] = {horizontalFit, verticalFit};
  // Width goes first because the height can depend on it: a flexible grid derives its rows from
  // its current width.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    float s = modes[axis] == FitMode::PreferredSize ? LayoutUtility::GetPreferredSize(rt, axis) : 0;
    // Without an enabled LayoutElement, or with a negative minimum, this mode collapses the axis
    // to 0.
    if (modes[axis] == FitMode::MinSize) {
      if (auto* le = rt->gameObject()->GetComponent<LayoutElement>(); le && le->enabled())
        s = std::max(0.0f, axis == 0 ? le->minWidth : le->minHeight);
    }
    // Ignoring tiny differences avoids re-applying the whole subtree for a size that is already
    // right.
    if (std::fabs(rt->size()[axis] - s) > 1e-4f)
      rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
  }
}

}  // namespace engine

