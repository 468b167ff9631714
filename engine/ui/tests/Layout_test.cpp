/*
 * Checks the layout groups and the content size fitter against positions and sizes worked out by
 * hand. Each test builds a small tree under the canvas root, lets layout run either by stepping a
 * frame or by forcing a rebuild, and then reads sizes and world corners. World y grows upwards on
 * the 800x600 screen, so lower rows have smaller y values.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

using testing::UiTest;

// Anchors are left at their defaults, where the size delta is the actual size until a layout group
// takes over.
RectTransform* Child(Transform* parent, const std::string& name, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
  rt->SetSizeDelta(size);
  return rt;
}

Vector2 TopLeft(RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  // Corners run clockwise from the bottom left, so index 1 is the top left.
  return {c[1].x, c[1].y};
}

TEST_F(UiTest, GridPlacesCellsRowByRowAndFitterGrowsIt) {
  // Three columns fit the width: 5 + 3 * 100 + 2 * 10 = 325 of 330. The height of 10 is a dummy
  // that the fitter must replace.
  auto* grid = Child(root(), "grid", {330, 10});
  grid->SetPivot({0, 1});
  grid->SetAnchors({0, 1}, {0, 1});
  grid->SetAnchoredPosition({0, 0});  // top-left corner of the screen
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->padding.left = 5;
  g->padding.top = 2;
  auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, "c" + std::to_string(i), {10, 10}));
  cells[5]->gameObject()->SetActive(false);  // inactive children take no cell
  Frames(1);
  struct Want {
    int index;
    Vector2 topLeft;
  } wants[] = {{0, {5, 598}}, {1, {115, 598}}, {2, {225, 598}}, {3, {5, 543}}, {6, {225, 543}}};
  for (const auto& w : wants) {
    EXPECT_EQ(TopLeft(cells[w.index]), w.topLeft) << w.index;
    EXPECT_EQ(cells[w.index]->size(), Vector2(100, 50)) << w.index;
  }
  EXPECT_FLOAT_EQ(grid->size().y, 2 + 50 + 5 + 50);
  cells[5]->gameObject()->SetActive(true);
  // Eight active children now need three rows.
  GameObject::Create<RectTransform>("c7", grid);
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_FLOAT_EQ(grid->size().y, 2 + 3 * 50 + 2 * 5);
}

TEST_F(UiTest, VerticalListWithTextSizesToContent) {
  auto* list = Child(root(), "list", {200, 0});
  list->SetPivot({0.5f, 1});
  auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->childControlHeight = true;
  v->childForceExpandHeight = false;
  v->childControlWidth = true;
  auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* a = Child(list, "a", {0, 0});
  a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
  auto* b = Child(list, "b", {0, 0});
  auto* text = b->gameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("<color=#FF0000>one</color>\ntwo");
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // Two lines at font size 20 and a line height of 1.15 give 46; the list totals 30 + 4 + 46 = 80.
  float textH = 2 * 20 * 1.15f;
  EXPECT_EQ(text->text(), "<color=#FF0000>one</color>\ntwo") << "markup kept as written";
  EXPECT_EQ(text->parsedText(), "one\ntwo");
  EXPECT_FLOAT_EQ(list->size().y, 30 + 4 + textH);
  EXPECT_FLOAT_EQ(a->size().x, 200);
  // The second child starts below the first one's 30 plus the spacing of 4.
  EXPECT_FLOAT_EQ(TopLeft(a).y - TopLeft(b).y, 34);
}

TEST_F(UiTest, HorizontalRowAlignsChildren) {
  struct Case {
    TextAnchor align;
    float wantFirstLeft, wantTop;  // relative to the row's top-left corner
  } cases[] = {
      {TextAnchor::UpperLeft, 10, 0},
      {TextAnchor::MiddleCenter, 10 + (300 - 20 - 110) / 2.0f, -(100 - 40) / 2.0f},
      {TextAnchor::LowerRight, 300 - 10 - 110, -(100 - 40)},
  };
  for (const auto& c : cases) {
    // Starts each case from an empty world with a new canvas.
    SetUp();
    auto* row = Child(root(), "row", {300, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding.left = h->padding.right = 10;
    h->spacing = 10;
    // Keeps the children at their own size, so the spare space is left for the alignment. The pair
    // takes 50 + 10 + 50 = 110 of 280 between the paddings, leaving 170: centred, the first child
    // starts at 10 + 85 = 95.
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->childAlignment = c.align;
    auto* a = Child(row, "a", {50, 40});
    auto* b = Child(row, "b", {50, 40});
    Frames(1);
    Vector2 origin = TopLeft(row);
    EXPECT_EQ(TopLeft(a) - origin, Vector2(c.wantFirstLeft, c.wantTop)) << static_cast<int>(c.align);
    EXPECT_EQ(TopLeft(b) - origin, Vector2(c.wantFirstLeft + 60, c.wantTop)) << static_cast<int>(c.align);
  }
}

}  // namespace
}  // namespace engine
