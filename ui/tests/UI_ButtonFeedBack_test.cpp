/*
 * Takes one button through pointer enter, tap and exit, and checks its tint and a separate light
 * object that starts out as its sibling on the same canvas.
 */
#include "UiFixture.h"
#include "ui/UI_ButtonFeedBack.h"

namespace {

using ButtonFeedBackTest = ui_testing::UiTest;

TEST_F(ButtonFeedBackTest, ATapMovesTheLightOntoTheButtonAndTheHighlightComesAndGoes) {
  BuildHub(false);
  auto* button = Widget<engine::Button>("btn_tab", hub->staticCanvas->transform(), {100, 0}, {200, 80});
  button->GetComponent<engine::Image>()->color = engine::Color(0.2f, 0.2f, 0.2f, 1);
  auto* feedback = button->gameObject()->AddComponent<UI_ButtonFeedBack>();
  feedback->mouseInOut = true;
  feedback->buttonLightType = ButtonLightType::color;
  feedback->selectColor = engine::Color(1, 0, 0, 1);
  feedback->selectLightAniON = true;
  feedback->b_firstSlider = true;
  feedback->v2_selectLigth = {3, 4};
  auto* light = engine::GameObject::Create<engine::RectTransform>("light", hub->staticCanvas->transform());
  feedback->obj_selectLight = light;
  // The fields are set before this first frame runs, and the image already holds the grey that the
  // exit must bring back.
  Frames(1);

  engine::PointerEventData e;
  feedback->OnPointerEnter(e);
  EXPECT_EQ(button->GetComponent<engine::Image>()->color, engine::Color(1, 0, 0, 1));
  Tap(button);
  EXPECT_EQ(light->transform()->parent(), button->transform());
  EXPECT_EQ(light->transform()->GetSiblingIndex(), 0);
  // v2_selectLigth becomes the light's local position under the button, so {3, 4} is measured from
  // its new parent.
  EXPECT_EQ(light->transform()->localPosition, engine::Vector3(3, 4, 0));
  feedback->OnPointerExit(e);
  EXPECT_EQ(button->GetComponent<engine::Image>()->color, engine::Color(0.2f, 0.2f, 0.2f, 1));
}

}  // namespace
