/*
 * Checks how anchors, pivot, size delta and anchored position become world rectangles, and how
 * screen points map into them. On the overlay canvas world units equal pixels, so the expected
 * numbers can be read as screen positions. The last test moves the canvas in front of a camera,
 * where that no longer holds and the utility functions have to convert.
 */
#include "UiFixture.h"

namespace engine {
namespace {

using testing::UiTest;

TEST_F(UiTest, OverlayCanvasCoversTheScreen) {
  EXPECT_EQ(canvasGo_->layer, 5) << "widgets live on the UI layer";
  EXPECT_EQ(GameObject::Create("plain")->layer, 0);
  Vector3 c[4];
  root()->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(0, 0, 0));
  EXPECT_EQ(c[2], Vector3(800, 600, 0));
  Screen::SetResolution(1000, 500);
  // The canvas takes the new resolution over when a frame is stepped.
  Frames(1);
  root()->GetWorldCorners(c);
  EXPECT_EQ(c[2], Vector3(1000, 500, 0));
}

TEST_F(UiTest, AnchorsPivotAndSizeGiveTheRect) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vector2 wantMin, wantMax;  // world corners on the 800x600 canvas
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275}, {450, 325}},
      {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 530}, {110, 580}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {790, 580}},
      {{1, 0}, {1, 0}, {1, 0}, {200, 100}, {-5, 5}, {595, 5}, {795, 105}},
  };
  // In the second case the anchor is the screen's top left (0, 600), so the pivot lands at (10,
  // 580) and the 100x50 box reaches down to 530. In the third the anchors span the screen and the
  // negative delta shrinks it to 780x560, leaving margins of 10 and 20.
  for (const auto& c : cases) {
    auto* go = GameObject::Create<RectTransform>("w", root());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    Vector3 w[4];
    rt->GetWorldCorners(w);
    // Corner 0 is the bottom left and corner 2 the top right, which together fix the whole
    // rectangle.
    EXPECT_EQ(Vector2(w[0]), c.wantMin) << c.anchored.x << "," << c.anchored.y;
    EXPECT_EQ(Vector2(w[2]), c.wantMax) << c.anchored.x << "," << c.anchored.y;
  }
}

TEST_F(UiTest, StretchedChildFollowsParentResizeAndLocalPositionStaysInSync) {
  auto* panel = GameObject::Create<RectTransform>("panel", root());
  auto* prt = static_cast<RectTransform*>(panel->transform());
  prt->SetSizeDelta({200, 200});
  auto* child = GameObject::Create<RectTransform>("child", prt);
  auto* crt = static_cast<RectTransform*>(child->transform());
  // Stretched along the parent's bottom edge: the width is the parent's plus a delta of 0, the
  // height is the delta alone.
  crt->SetAnchors({0, 0}, {1, 0});
  crt->SetPivot({0.5f, 0});
  crt->SetSizeDelta({0, 30});
  EXPECT_FLOAT_EQ(crt->rect().width, 200);
  prt->SetSizeDelta({400, 100});
  EXPECT_FLOAT_EQ(crt->rect().width, 400);
  // The panel is centred at y = 300 and now 100 high.
  EXPECT_FLOAT_EQ(crt->position().y, 300 - 50);  // stays on the panel's bottom edge
  // Setting the local position directly moves the anchored position with it.
  crt->localPosition = {5, -40, 0};
  // Local y is measured from the panel's centre, the anchor lies 50 below it: -40 - (-50) = 10.
  EXPECT_EQ(crt->anchoredPosition(), Vector2(5, 10));
}

TEST_F(UiTest, ScreenPointToLocalPointThroughCamera) {
  auto* camGo = GameObject::Create("cam");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  // Half the view height in world units: 6 units cover 600 pixels, so 100 pixels make one unit.
  cam->orthographicSize = 3;
  camGo->transform()->localPosition = {0, 0, -10};
  canvas_->renderMode = RenderMode::ScreenSpaceCamera;
  canvas_->worldCamera = cam;
  canvas_->planeDistance = 5;
  // Places the canvas at once, so no frame has to be stepped before the points are tested.
  canvas_->UpdatePlacement();
  auto* img = Widget("img", {0, 0}, {100, 100});
  auto* rt = img->rectTransform();
  // Widget() set a world position; this puts the image back at the canvas centre, pixel (400,
  // 300).
  rt->SetAnchoredPosition({0, 0});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {400, 300}, cam, local));
  EXPECT_EQ(local, Vector2(0, 0));
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {450, 300}, cam, local));
  // 50 pixels are half a world unit, yet the result is 50 because local space is in canvas units.
  EXPECT_EQ(local, Vector2(50, 0));
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(cam, rt->position()), Vector2(400, 300));
}

}  // namespace
}  // namespace engine
