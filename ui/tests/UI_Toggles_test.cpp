/*
 * Checks that choosing a tab moves the shared light into it, shifts the grid and recolours the
 * labels. The strip is built by hand with three tabs, each holding a mark and a label, and the
 * middle one is chosen so that there is an unselected tab on either side.
 */
#include "UiFixture.h"
#include "ui/UI_Toggles.h"

namespace {

using TogglesTest = ui_testing::UiTest;

TEST_F(TogglesTest, TheSelectedTabTakesTheLightAndTheSelectedColour) {
  BuildHub(false);
  auto* strip = engine::GameObject::Create<engine::RectTransform>("strip", hub->staticCanvas->transform());
  auto* toggles = strip->AddComponent<UI_Toggles>();
  std::vector<engine::GameObject*> tabs;
  for (int i = 0; i < 3; ++i) {
    auto* tab = engine::GameObject::Create<engine::RectTransform>("tab" + std::to_string(i), strip->transform());
    // The mark is the tab's first child until the light is put in front of it. That is why the
    // chosen tab's mark is expected to keep the base colour below, while the light turns white.
    auto* mark = engine::GameObject::Create<engine::RectTransform>("mark", tab->transform());
    toggles->toggleImages.emplace_back(mark->AddComponent<engine::Image>());
    auto* label = engine::GameObject::Create<engine::RectTransform>("tx", tab->transform());
    toggles->toggleTexts.emplace_back(label->AddComponent<engine::RichText>());
    tabs.push_back(tab);
  }
  toggles->btnSwitchLight = engine::GameObject::Create<engine::RectTransform>("light", strip->transform());
  auto* lightImage = toggles->btnSwitchLight->AddComponent<engine::Image>();
  toggles->localV2 = {5, 0};
  toggles->grid = engine::GameObject::Create<engine::RectTransform>("grid", strip->transform())->transform();
  const engine::Color base = engine::Color32(48, 65, 88, 255);

  toggles->BtnSwitchChange(tabs[1]);
  EXPECT_EQ(toggles->btnSwitchLight->transform()->parent(), tabs[1]->transform());
  EXPECT_EQ(toggles->btnSwitchLight->transform()->GetSiblingIndex(), 0);
  EXPECT_FLOAT_EQ(toggles->grid->localPosition.x, 2500);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(toggles->toggleTexts[static_cast<std::size_t>(i)]->color, i == 1 ? engine::Color::white() : base) << i;
    EXPECT_EQ(toggles->toggleImages[static_cast<std::size_t>(i)]->color, base) << i;
  }
  // The tab's first child is the light by now: it takes the selected colour.
  EXPECT_EQ(lightImage->color, engine::Color::white());
  // A null tab must leave the earlier choice as it was, so the light stays in tab 1.
  toggles->BtnSwitchChange(nullptr);  // nothing
  EXPECT_EQ(toggles->btnSwitchLight->transform()->parent(), tabs[1]->transform());
}

}  // namespace
