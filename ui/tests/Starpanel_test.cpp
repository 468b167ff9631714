/*
 * Drives one Starpanel through its star counts and reads which images are enabled. Counts 1 to 3
 * light that many stars over all three backgrounds, 4 leaves just the third star, and 0 hides
 * everything. The objects themselves stay active throughout.
 */
#include "UiFixture.h"
#include "ui/Starpanel.h"

namespace {

using StarpanelTest = ui_testing::UiTest;

TEST_F(StarpanelTest, StarsZeroToFourSwitchTheImages) {
  auto* go = engine::GameObject::Create<engine::RectTransform>("stars");
  auto* panel = go->AddComponent<Starpanel>();
  std::vector<engine::Image*> images;
  // This order fixes the index k below: 0 to 2 are the stars, 3 to 5 their backgrounds.
  for (auto* slot : {&panel->stars1, &panel->stars2, &panel->stars3, &panel->stars1BG, &panel->stars2BG,
                     &panel->stars3BG}) {
    auto* star = engine::GameObject::Create<engine::RectTransform>("s", go->transform());
    images.push_back(star->AddComponent<engine::Image>());
    *slot = star;
  }
  struct Case {
    int i;
    std::vector<bool> shown;
  };
  for (const Case& c : {Case{1, {true, false, false, true, true, true}}, Case{2, {true, true, false, true, true, true}},
                        Case{3, {true, true, true, true, true, true}}, Case{4, {false, false, true, false, false, false}},
                        Case{0, {false, false, false, false, false, false}}}) {
    // Images start each case enabled, so one that is expected hidden must have been switched off
    // by this call.
    for (auto* image : images) image->SetEnabled(true);
    panel->StarContrl(c.i);
    for (std::size_t k = 0; k < images.size(); ++k) {
      EXPECT_EQ(images[k]->enabled(), c.shown[k]) << c.i << " " << k;
      EXPECT_TRUE(images[k]->gameObject()->activeSelf());
    }
  }
}

}  // namespace
