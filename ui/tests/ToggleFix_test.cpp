/*
 * Taps a toggle twice and checks that ToggleFix shows one object and hides the other to match its
 * state. The tap raises onValueChanged, and the listener forwards it to ToggleAction.
 */
#include "UiFixture.h"
#include "ui/ToggleFix.h"

namespace {

using ToggleFixTest = ui_testing::UiTest;

TEST_F(ToggleFixTest, TappingTheToggleSwapsItsTwoObjects) {
  BuildHub(false);
  auto* toggle = Widget<engine::Toggle>("toggle", hub->staticCanvas->transform(), {0, 0}, {100, 50});
  auto* fix = toggle->gameObject()->AddComponent<ToggleFix>();
  fix->obj_ON = engine::GameObject::Create("on");
  fix->obj_OFF = engine::GameObject::Create("off");
  // The listener holds a checked reference, so a change raised after the component is gone does
  // nothing.
  engine::Ref<ToggleFix> keep(fix);
  toggle->onValueChanged.AddListener([keep](bool) {
    if (keep) keep->ToggleAction();
  });
  Frames(1);
  Tap(toggle);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(fix->obj_ON->activeSelf());
  EXPECT_FALSE(fix->obj_OFF->activeSelf());
  Tap(toggle);
  EXPECT_FALSE(fix->obj_ON->activeSelf());
  EXPECT_TRUE(fix->obj_OFF->activeSelf());
}

}  // namespace
