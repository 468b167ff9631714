/*
 * Links two arrow images to one scrollbar and checks when they turn grey. Moving the bar fires its
 * listener, which hands the bar to both arrows, and they then read its size and value for
 * themselves. The left arrow greys at value 0 and the right one at 1, while a full-size handle
 * greys both.
 */
#include "UiFixture.h"
#include "ui/ScrollLeftRightButton.h"

namespace {

using ScrollLeftRightButtonTest = ui_testing::UiTest;

TEST_F(ScrollLeftRightButtonTest, ArrowsGreyAtTheirEndsAndBothWhenAllIsVisible) {
  BuildHub(false);
  // The grey look is read back as a non-null image material, so the hub needs one before the bar
  // first moves.
  hub->imageGrayMaterial = std::make_shared<engine::Material>();
  auto* left = Widget<engine::Image>("left", hub->staticCanvas->transform(), {-300, 0}, {50, 50})
                   ->gameObject()->AddComponent<ScrollLeftRightButton>();
  left->b_iAmLeft = true;
  auto* right = Widget<engine::Image>("right", hub->staticCanvas->transform(), {300, 0}, {50, 50})
                    ->gameObject()->AddComponent<ScrollLeftRightButton>();
  auto* bar = Widget<engine::Scrollbar>("bar", hub->staticCanvas->transform(), {0, -200}, {400, 20});
  bar->onValueChanged.AddListener([&](float) {
    left->LinkToScrollBarSetMeStatus(bar);
    right->LinkToScrollBarSetMeStatus(bar);
  });
  Frames(1);
  struct Case {
    float size, value;
    bool leftGray, rightGray;
  };
  for (const Case& c : {Case{0.3f, 0, true, false}, Case{0.3f, 0.5f, false, false}, Case{0.3f, 1, false, true},
                        Case{1, 0.5f, true, true}, Case{1, 0, true, true}}) {
    bar->SetSize(c.size);
    // The bar is first moved silently to a value that differs from the target, so SetValue is a
    // real change and the listener runs. Target 0 starts from 0.7, while 0.5 and 1 start from 0.2.
    bar->SetValueWithoutNotify(c.value < 0.5f ? 0.7f : 0.2f);
    bar->SetValue(c.value);
    EXPECT_EQ(left->isGray(), c.leftGray) << c.size << " " << c.value;
    EXPECT_EQ(right->isGray(), c.rightGray) << c.size << " " << c.value;
    EXPECT_EQ(left->GetComponent<engine::Image>()->material != nullptr, c.leftGray);
    EXPECT_EQ(right->GetComponent<engine::Image>()->material != nullptr, c.rightGray);
  }
}

}  // namespace
