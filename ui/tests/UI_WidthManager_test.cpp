/*
 * Checks that a row's width is set from its visible children after a delay, which a second call
 * starts again.
 */
#include "UiFixture.h"
#include "ui/UI_WidthManager.h"

namespace {

using UI_WidthManagerTest = ui_testing::UiTest;

TEST_F(UI_WidthManagerTest, TwoCallsWithinTheDelayFitTheRowOnce) {
  BuildHub(false);
  auto* row = engine::GameObject::Create<engine::RectTransform>("row", hub->staticCanvas->transform());
  Rect(row)->SetSizeDelta({10, 80});
  for (int i = 0; i < 3; ++i) Widget<engine::Button>("b", row->transform(), {0, 0}, {100, 80});
  Widget<engine::Button>("hidden", row->transform(), {0, 0}, {100, 80})->gameObject()->SetActive(false);
  auto* width = row->AddComponent<UI_WidthManager>();
  Frames(1);
  width->SetWidth();
  engine::Engine::Get().StepSeconds(0.1f);
  width->SetWidth();
  // Now 0.25 s after the first call but only 0.15 s after the second, so a surviving first run
  // would show here.
  engine::Engine::Get().StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(Rect(row)->sizeDelta().x, 10);  // the first run was replaced
  engine::Engine::Get().StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Rect(row)->sizeDelta().x, 360);
  EXPECT_FLOAT_EQ(Rect(row)->sizeDelta().y, 80);

  // Still active but scaled to zero, this child no longer counts: 3 * 120 = 360 becomes 2 * 120 =
  // 240.
  row->transform()->GetChild(0)->localScale = engine::Vector3(0, 0, 0);
  width->SetWidthWithActive();
  engine::Engine::Get().StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(Rect(row)->sizeDelta().x, 240);
}

}  // namespace
