/*
 * Builds grids of rows and checks the height ScrollManager gives them. The expected numbers work
 * out to 30 per visible row, with the current height as the lower limit unless a base height is
 * added instead. The one-shot flag b_gridPosSetOver swallows the next sizing run, whether that
 * comes from the timed start or from a direct call.
 */
#include "UiFixture.h"
#include "ui/ScrollManager.h"

namespace {

class ScrollManagerTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
  }
  ScrollManager* List(int rows, float height, bool baseAdd = false) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("grid", hub->staticCanvas->transform());
    Rect(go)->SetSizeDelta({400, height});
    // The y of 77 is there to be cleared: sizing also puts the content back at the origin.
    go->transform()->localPosition = engine::Vector3(0, 77, 0);
    for (int i = 0; i < rows; ++i) engine::GameObject::Create<engine::RectTransform>("row", go->transform());
    auto* list = go->AddComponent<ScrollManager>();
    list->b_baseAdd = baseAdd;
    return list;
  }
  static float Height(ScrollManager* list) { return Rect(list->gameObject())->sizeDelta().y; }
};

TEST_F(ScrollManagerTest, TheContentOnlyGrowsToItsVisibleRows) {
  struct Case {
    int rows;
    int hidden;
    float expected;
  };
  // Three rows need 90, so the height of 120 stays; five need 150. With six rows, one scaled to
  // zero does not count, which gives 150 again.
  for (const Case& c : {Case{3, 0, 120}, Case{5, 0, 150}, Case{6, 1, 150}}) {
    auto* list = List(c.rows, 120);
    for (int i = 0; i < c.hidden; ++i) list->transform()->GetChild(i)->localScale = engine::Vector3(0, 0, 0);
    list->ReSetScollSizeAndGrid();
    EXPECT_FLOAT_EQ(Height(list), c.expected) << c.rows;
    EXPECT_EQ(list->transform()->localPosition, engine::Vector3(0, 0, 0));
    engine::Object::DestroyImmediate(list->gameObject());
  }
}

TEST_F(ScrollManagerTest, TheBaseHeightIsAddedFromStart) {
  auto* list = List(2, 100, true);
  list->_startChild = 1;
  list->b_notStartAwake = true;
  Frames(1);
  list->ReSetScollSize();
  // Counting from child 1 leaves one of the two rows, so 100 + 30 = 130. The second call must give
  // the same, since the base is the starting height and not the last result.
  EXPECT_FLOAT_EQ(Height(list), 130);
  list->ReSetScollSize();
  EXPECT_FLOAT_EQ(Height(list), 130);
}

TEST_F(ScrollManagerTest, APlacedGridSkipsOneRunAndTheStartRunComesAfterFourSeconds) {
  auto* list = List(5, 10);
  list->b_gridPosSetOver = true;
  Frames(1);
  engine::Engine::Get().StepSeconds(4.3f);
  EXPECT_FLOAT_EQ(Height(list), 10);  // the start run was the skipped one
  EXPECT_FALSE(list->b_gridPosSetOver);
  list->SetThisScoll();
  EXPECT_FLOAT_EQ(Height(list), 150);
}

}  // namespace
